#pragma once
#include "engine/files.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The best-score file: records "key=value," one after another on one line.
// Every screen reads and writes it only through these functions, so there is one parser.
namespace storage {

inline constexpr char kBestScoreFile[] = "player.txt";
inline constexpr char kHighScoreKeyPrefix[] = "highScore_game_";
inline constexpr char kVisitsKey[] = "player_quantity_visits";

// The only best scores a run can earn; nothing outside this range is ever appended.
inline constexpr int kMinStoredScore = 1;
inline constexpr int kMaxStoredScore = 10;

// "highScore_game_" followed by the category number, e.g. highScore_game_7.
std::string highScoreKey(int category);

// The picture-word end page's file of one player, "player_N.txt". With no player number set
// yet the file of player 1, the only number the game ever sets, so a score is never lost for
// want of a name.
std::string playerFileName(std::optional<int> playerNumber);
// The only key of a player's file: category 1's.
inline constexpr char kPlayerFileKey[] = "highScore_game_1";

// Key to value text, filled in file order; the last record of a key wins and a
// bare key (no "=") removes that key's value.
using RecordTable = std::map<std::string, std::string>;
RecordTable parseRecords(std::string_view text);
// The value parseRecords gives `key`, found without building the table; it points into text.
std::optional<std::string_view> lastRecord(std::string_view text, std::string_view key);

// Decimal real-number text (optional sign, point and exponent, blanks around it ignored),
// rounded down and saturated to int; hex, inf, nan, inner blanks and anything else read 0.
int scoreFromText(std::string_view text);
// The same text as the real number it is, for the star rating: "4.5" is 4.5. Beyond what a
// double holds it saturates to the largest one (or to 0 for a tiny one).
double realFromText(std::string_view text);

// The stored best of `key` in `fileName`, rounded down: a whole score beats it exactly when
// it beats the real value. 0 when the file, the key or a number is missing.
int retrieveHighScore(engine::Files& files, const std::string& fileName, const std::string& key);
// The stored best as the real number it is written as: what the stars are drawn from.
double storedBest(engine::Files& files, const std::string& fileName, const std::string& key);

enum class SaveMode { Append, Rewrite };
using DataTable = std::vector<std::pair<std::string, int>>;

// Writes each pair as key "=" value "," in one write. Append never changes earlier text;
// Rewrite replaces the whole file. False when nothing was written (the file is then as it
// was), including when a key is empty or holds "," or "=", which would break the records.
// A write that fails on the disk is logged by the files layer, so callers need not.
bool saveData(engine::Files& files, const std::string& fileName, const DataTable& pairs,
              SaveMode mode);

// Appends key=score only when score beats the stored best (a tie is not stored) and lies in
// the earnable range; returns whether it appended. The best is read under the same lock as
// the append.
bool appendIfHigher(engine::Files& files, const std::string& fileName, const std::string& key,
                    int score);

// Whether the game writes a file of this name: the best-score file or a player's file.
bool isOwnFile(const std::string& name);

// Erases every best score: the file then holds only "player_quantity_visits=0,".
bool resetScores(engine::Files& files, const std::string& fileName = kBestScoreFile);

} // namespace storage
