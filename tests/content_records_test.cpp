/*
 * Checks the built-in content tables against lists written out here: 120 level records, the names
 * of their scenes, three orders of play and twelve category pages. The pools of keys are the
 * common yardstick, and category and level numbers, both counted from 1, index them. Shared rules
 * are tested over whole tables, while exceptions are listed one by one, so a changed value fails
 * until its list changes too. Small helpers turn records into text or code points, which keeps the
 * comparisons and failure messages readable.
 */
#include "content/level_order.h"
#include "content/level_record.h"
#include "content/page_record.h"
#include "storage/best_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using content::LevelRecord;

// Stems and keys in pool order, as the product's asset files are named.
struct Pool {
  // The order of the keys carries meaning: the key at index i is the target of level i + 1.
  const char* stem;
  std::vector<std::string> keys;
};

// Category c is at index c - 1. The table is built once, so the references handed out stay valid.
const std::vector<Pool>& pools() {
  static const std::vector<Pool> p = {
      {"animals",
       {"bat", "crab", "eagle", "iguana", "jaguar", "lemur", "rat", "rhino", "shark", "squirrel"}},
      {"moreAnimals",
       {"camel", "deer", "goat", "gorilla", "otter", "rooster", "seal", "snake", "penguin",
        "tiger"}},
      {"school",
       {"backpack", "crayons", "glue", "lunchbox", "books", "playground", "scissors", "pen",
        "teacher", "paper"}},
      {"outdoors",
       {"beach", "flowers", "forest", "grass", "leaves", "mountain", "rocks", "stream", "tree",
        "waterfall"}},
      {"tools",
       {"axe", "drill", "hammer", "nails", "rake", "saw", "screw", "screwdriver", "shovel",
        "wrench"}},
      {"transportation",
       {"airplane", "boat", "bus", "car", "crane", "helicopter", "rocket", "tractor", "train",
        "truck"}},
      {"vegetables",
       {"broccoli", "carrots", "cauliflower", "corn", "lettuce", "mushroom", "peas", "potatoes",
        "squash", "tomatoes"}},
      {"positions", {"in", "out", "on", "off", "left", "right", "top", "bottom", "under", "over"}},
      {"movement",
       {"crawling", "dancing", "driving", "hitting", "jumping", "playing", "running", "walking",
        "washing", "working"}},
      {"music",
       {"drums", "flute", "guitar", "harmonica", "harp", "microphone", "piano", "tambourine",
        "trumpet", "violin"}},
      {"shapes",
       {"cube", "cylinder", "hexagon", "octagon", "parallelogram", "pentagon", "pyramid", "rhombus",
        "sphere", "trapezoid"}},
      {"sports",
       {"baseball", "basketball", "bike", "football", "hockeystick", "iceskate", "skateboard",
        "skis", "snowboard", "soccerball"}},
  };
  return p;
}

// The comma goes before a key only when something is already there, so "in" and "out" give
// "in,out" and an empty list gives an empty text.
std::string join(const std::vector<std::string>& keys) {
  std::string s;
  for (const auto& k : keys)
    s += (s.empty() ? "" : ",") + k;
  return s;
}

std::vector<std::string> candidateKeys(const LevelRecord& r) {
  std::vector<std::string> keys;
  for (const auto& c : r.candidates)
    keys.push_back(c.key);
  return keys;
}

std::vector<std::string> otherNine(int category, int level) {
  // This is a copy, so the erase below leaves the shared pool whole. Category 8, level 1 drops
  // "in" and keeps "out" to "over".
  auto keys = pools()[category - 1].keys;
  keys.erase(keys.begin() + (level - 1));
  return keys;
}

std::string str(double v) {
  char buf[32];
  // %g drops trailing zeros: 1.8 gives "1.8" but 2.0 gives "2", which is how the list of
  // exceptions writes it.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Code points of a UTF-8 text, or nullopt when it is not well-formed UTF-8.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  // The loop head has no step; i moves on by the length of the sequence just read, at the end of
  // the body.
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte such as 0x80 fits no case and gives 0, which is refused.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // The length is checked against the end of the text before the following bytes are read, so a
    // cut-off sequence is refused, not read past the end.
    if (len == 0 || i + len > s.size())
      return std::nullopt;
    // The mask removes the length bits, 0x1F for two bytes, 0x0F for three and 0x07 for four. For
    // C3 A9 this leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9, the letter é.
    char32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      // A following byte must begin with the bits 10; its other six bits are payload.
      if ((c >> 6) != 2)
        return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length, so entry 0 is only
    // filler. C0 80 decodes to 0, below 0x80, and is refused as too long a form. Surrogates and
    // values above 0x10FFFF are refused as well.
    const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return std::nullopt;
    out.push_back(cp);
    i += len;
  }
  return out;
}

size_t trailingBlanks(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  // " Tomates  " has 10 bytes with its last letter at 7, so 10 - 1 - 7 = 2. A text of blanks alone
  // counts whole, and an empty one gives 0.
  return last == std::string_view::npos ? s.size() : s.size() - 1 - last;
}

// Drawn texts: well-formed UTF-8 with accents as single precomposed letters,
// one leading blank, and no doubled blank inside.
void expectDrawnText(const std::string& text, const std::string& where) {
  SCOPED_TRACE(where + " \"" + text + "\"");
  const auto cps = decodeUtf8(text);
  // The code points are read through the optional below, so a text that does not decode must end
  // the helper here.
  ASSERT_TRUE(cps.has_value()) << "not UTF-8";
  for (char32_t cp : *cps) {
    // A letter followed by a combining accent can look like the single accented letter but has
    // different bytes, so it would not equal the expected texts.
    EXPECT_FALSE(cp >= 0x300 && cp <= 0x36F) << "combining accent U+" << std::hex << int(cp);
    EXPECT_TRUE(cp >= 0x20 && cp != 0x7F) << "control character";
  }
  // Makes sure that the two characters looked at next exist.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text[0], ' ');
  EXPECT_NE(text[1], ' ');
  // Blanks at the end are cut off first, because one word does end in two; their number is checked
  // by a separate test.
  const std::string_view inner =
      std::string_view(text).substr(0, text.size() - trailingBlanks(text));
  EXPECT_EQ(inner.find("  "), std::string_view::npos) << "doubled blank inside";
}

// ---------------------------------------------------------------------------
// Level records

TEST(ContentLevels, RowsStandInCategoryAndLevelOrderAndAreFoundByNumber) {
  const auto& all = content::allLevels();
  ASSERT_EQ(all.size(), 120u);
  for (size_t i = 0; i < all.size(); ++i) {
    // Ten levels to a category: index 39 gives category 39 / 10 + 1 = 4 and level 39 % 10 + 1 =
    // 10.
    const int category = int(i) / 10 + 1, level = int(i) % 10 + 1;
    EXPECT_EQ(all[i].category, category) << i;
    EXPECT_EQ(all[i].level, level) << i;
    // Compares addresses, so the lookup must return the row of the table itself, not an equal
    // copy.
    EXPECT_EQ(content::findLevel(category, level), &all[i]) << i;
  }
  // Besides the numbers just outside the range, the extremes of int are tried, where arithmetic
  // done before a range check could overflow.
  const std::pair<int, int> outside[] = {{0, 1},  {13, 1},      {1, 0},       {1, 11},
                                         {-1, 5}, {INT_MIN, 1}, {1, INT_MAX}, {INT_MAX, INT_MAX}};
  for (auto [c, l] : outside)
    EXPECT_EQ(content::findLevel(c, l), nullptr) << c << "," << l;
}

TEST(ContentLevels, StemsAndTargetKeysFollowThePoolOrder) {
  // Must hold before the loop, which indexes both lists by category.
  ASSERT_EQ(content::categoryStems().size(), pools().size());
  for (int c = 1; c <= 12; ++c) {
    const Pool& pool = pools()[c - 1];
    EXPECT_EQ(content::categoryStem(c), pool.stem);
    EXPECT_EQ(content::categoryStems()[c - 1], pool.stem);
    for (int l = 1; l <= 10; ++l) {
      const LevelRecord& r = *content::findLevel(c, l);
      EXPECT_EQ(r.stem, pool.stem) << c << "/" << l;
      EXPECT_EQ(r.targetKey, pool.keys[l - 1]) << c << "/" << l;
    }
  }
  // An unknown category gives an empty stem, not an error.
  EXPECT_EQ(content::categoryStem(0), "");
  EXPECT_EQ(content::categoryStem(13), "");
}

TEST(ContentLevels, EveryRowHoldsTheRecordInvariants) {
  const std::set<int> wordSizes = {38, 36, 33, 30, 28, 23, 22};
  for (const LevelRecord& r : content::allLevels()) {
    SCOPED_TRACE(content::levelSceneName(r.category, r.level));
    const std::string &stem = r.stem, &key = r.targetKey;

    EXPECT_TRUE(wordSizes.count(r.wordSize)) << r.wordSize;
    EXPECT_TRUE(r.wordRow == 1.8 || r.wordRow == 2.0) << r.wordRow;
    EXPECT_GE(r.targetSlot, 1);
    EXPECT_LE(r.targetSlot, 4);
    EXPECT_TRUE(r.firstPlayDelay == 500 || r.firstPlayDelay == 200) << r.firstPlayDelay;
    // The two values go together: 1000 with 1000 or 500 with 500. A mix of the two fails.
    EXPECT_TRUE((r.markFadeDelay == 1000 && r.markFadeTime == 1000) ||
                (r.markFadeDelay == 500 && r.markFadeTime == 500));
    EXPECT_TRUE(r.layerFadeIn == 300 || r.layerFadeIn == 200 || r.layerFadeIn == 0);

    // The file names follow from stem and key: "animals" and "bat" give images/img_animals_bat.png
    // and audio/animals_bat.mp3.
    EXPECT_EQ(r.targetImage, "images/img_" + stem + "_" + key + ".png");
    EXPECT_EQ(r.targetSound, "audio/" + stem + "_" + key + ".mp3");
    EXPECT_EQ(r.englishSound, "audio/english_" + stem + "_" + key + ".mp3");

    // Six to nine pairs of the category's other keys, each picture with its
    // own recording, in pool order and none twice, so three distinct wrong
    // pictures can always be drawn.
    EXPECT_GE(r.candidates.size(), 6u);
    EXPECT_LE(r.candidates.size(), 9u);
    const auto& pool = pools()[r.category - 1].keys;
    // Starts below the first index, so a key at position 0 passes. Asking for a strictly greater
    // position then catches a wrong order and a repeated key with one test.
    long previous = -1;
    for (const auto& cand : r.candidates) {
      EXPECT_NE(cand.key, key);
      EXPECT_EQ(cand.image, "images/img_" + stem + "_" + cand.key + ".png");
      EXPECT_EQ(cand.audio, "audio/" + stem + "_" + cand.key + ".mp3");
      const auto at = std::find(pool.begin(), pool.end(), cand.key);
      // The position is used right below and would mean nothing for a key that was not found.
      ASSERT_NE(at, pool.end()) << cand.key << " is no key of the category";
      EXPECT_GT(at - pool.begin(), previous) << cand.key << " out of pool order or twice";
      previous = at - pool.begin();
    }

    expectDrawnText(r.word, "word");
    // Name and parser must be inverses: the name made from a row's numbers has to give the same
    // numbers back.
    EXPECT_EQ(content::parseLevelSceneName(content::levelSceneName(r.category, r.level)),
              std::make_pair(r.category, r.level));
  }
}

// Every value a row holds apart from the defaults, and nothing more.
TEST(ContentLevels, OnlyTheListedValuesDifferFromTheDefaults) {
  using Diff = std::tuple<int, int, std::string, std::string>; // category, level, field, value
  std::set<Diff> actual;
  for (const LevelRecord& r : content::allLevels()) {
    // Values are compared as text, so numbers, fractions and lists of keys fit in one set. A value
    // equal to its default leaves no entry.
    auto differs = [&](const char* field, const std::string& value, const std::string& dflt) {
      if (value != dflt)
        actual.insert({r.category, r.level, field, value});
    };
    differs("wordSize", std::to_string(r.wordSize), "38");
    differs("wordRow", str(r.wordRow), "1.8");
    // This default depends on the level: 500 for the first and 200 for the others. That is why the
    // list for category 6 starts at level 2.
    differs("firstPlayDelay", std::to_string(r.firstPlayDelay), r.level == 1 ? "500" : "200");
    differs("markFadeDelay", std::to_string(r.markFadeDelay), "1000");
    differs("markFadeTime", std::to_string(r.markFadeTime), "1000");
    differs("layerFadeIn", std::to_string(r.layerFadeIn), "300");
    // By default a level offers the nine other keys of its category; only shorter lists show up as
    // a difference.
    differs("candidates", join(candidateKeys(r)), join(otherNine(r.category, r.level)));
  }

  // One line of the list stands for several entries: the value holds for each level named, so {12,
  // {1, 2, 4, 10}, "wordSize", "23"} expands to four.
  struct Listed {
    int category;
    std::vector<int> levels;
    const char* field;
    std::string value;
  };
  const std::vector<int> every = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::vector<Listed> listed = {
      {1, {1}, "wordSize", "28"},
      {1, {1}, "layerFadeIn", "0"},
      {2, every, "markFadeDelay", "500"},
      {2, every, "markFadeTime", "500"},
      {3, {4}, "wordSize", "22"},
      {5, {10}, "wordSize", "28"},
      {6, {2, 3, 4, 5, 6, 7, 8, 9, 10}, "firstPlayDelay", "500"},
      {6, {6}, "wordSize", "33"},
      {7, {3}, "wordSize", "36"},
      {7, {6}, "wordSize", "33"},
      {8, {10}, "wordSize", "36"},
      {8, {1}, "candidates", "out,on,off,left,right,top,under,over"},
      {8, {7}, "candidates", "in,out,off,left,right,bottom"},
      {8, {8, 9}, "candidates", "in,out,on,left,right,top"},
      {8, {10}, "candidates", "in,out,off,left,right,bottom,under"},
      {9, {10}, "wordSize", "36"},
      {10, {4}, "wordSize", "36"},
      {10, {8}, "wordRow", "2"},
      {11, {5}, "wordSize", "22"},
      {12, every, "wordRow", "2"},
      {12, {1, 2, 4, 10}, "wordSize", "23"},
      {12, {5}, "wordSize", "22"},
      {12, {6}, "wordSize", "30"},
      {12, {1}, "layerFadeIn", "200"},
  };
  std::set<Diff> expected;
  for (const Listed& e : listed)
    for (int level : e.levels)
      expected.insert({e.category, level, e.field, e.value});

  // The sets are compared in both directions: first that no listed exception is missing, then that
  // no unlisted one exists. Doing it entry by entry lets a failure name the scene and the field.
  for (const auto& [c, l, field, value] : expected)
    EXPECT_TRUE(actual.count({c, l, field, value}))
        << "game_" << c << "_" << l << " lacks " << field << " " << value;
  for (const auto& [c, l, field, value] : actual)
    EXPECT_TRUE(expected.count({c, l, field, value}))
        << "game_" << c << "_" << l << " holds unlisted " << field << " " << value;
}

TEST(ContentLevels, TargetSlotsAreTheListedOnes) {
  // Slots of levels 1 to 10, one string per category.
  const char* listed[] = {"3112432134", "4312432132", "3132432134", "4112432132",
                          "1312432133", "3212432133", "1212432132", "3212432134",
                          "2112432133", "2212432134", "3212432132", "4112432134"};
  // The digits are turned into numbers by subtracting '0': the first string begins with '3', so
  // game_1_1 has its target in slot 3.
  for (int c = 1; c <= 12; ++c)
    for (int l = 1; l <= 10; ++l)
      EXPECT_EQ(content::findLevel(c, l)->targetSlot, listed[c - 1][l - 1] - '0')
          << "game_" << c << "_" << l;
}

TEST(ContentLevels, WordsAreStoredExactlyWithTheirBlanksAndAccents) {
  struct Word {
    int category, level;
    const char* text; // accents as explicit UTF-8 bytes
  };
  // Some texts are split after an escape because a hex escape takes in any hex digits that follow:
  // \x89 joined to "cureuil" would swallow the c. The blanks at both ends are part of the expected
  // text.
  const Word words[] = {
      {1, 1, " Chauve-souris "},
      {1, 3, " Aigle"},
      {1, 6, " L\xC3\xA9murien"},
      {1, 8, " Rhinoc\xC3\xA9ros"},
      {1, 10,
       " \xC3\x89"
       "cureuil "},
      {2, 3, " Ch\xC3\xA8vre "},
      {2, 9, " Manchot "},
      {3, 4, " Bo\xC3\xAEte \xC3\x80 D\xC3\xA9jeuner "},
      {3, 6, " Aire de jeu "},
      {4, 3, " For\xC3\xAAt "},
      {5, 5, " R\xC3\xA2teau "},
      {5, 10, " Cl\xC3\xA9 \xC3\xA0 mollette "},
      {6, 6, " H\xC3\xA9licopt\xC3\xA8re "},
      {6, 7,
       " Fus\xC3\xA9"
       "e "},
      {7, 4, " Ma\xC3\xAFs "},
      {7, 10, " Tomates  "},
      {8, 8, " En bas "},
      {8, 10, " Par-dessus "},
      {10, 2, " Fl\xC3\xBBte "},
      {11, 5, " Parall\xC3\xA9logramme "},
      {11, 9, " Sph\xC3\xA8re "},
      {11, 10, " Trap\xC3\xA8ze "},
      {12, 3, " V\xC3\xA9lo "},
      {12, 4, " Football Am\xC3\xA9ricain "},
      {12, 6, " Patin \xC3\xA0 glace "},
      {12, 10, " Ballon de football "},
  };
  for (const Word& w : words)
    EXPECT_EQ(content::findLevel(w.category, w.level)->word, w.text)
        << "game_" << w.category << "_" << w.level;
}

TEST(ContentLevels, WordsEndInOneBlankSaveTheListedOnes) {
  // Holds only the exceptions; a level that is not in the map must end in exactly one blank.
  std::map<std::pair<int, int>, size_t> listed;
  // Levels 3 to 9 of the first category end without a blank.
  for (int l = 3; l <= 9; ++l)
    listed[{1, l}] = 0; // " Aigle" ... " Requin"
  listed[{7, 10}] = 2;  // " Tomates  "
  for (const LevelRecord& r : content::allLevels()) {
    const auto it = listed.find({r.category, r.level});
    EXPECT_EQ(trailingBlanks(r.word), it == listed.end() ? 1u : it->second)
        << "game_" << r.category << "_" << r.level << " \"" << r.word << "\"";
  }
}

// ---------------------------------------------------------------------------
// Scene names

TEST(ContentSceneNames, NamesOfExistingLevelsParse) {
  // Includes two-digit numbers for both category and level, where reading a single digit would go
  // wrong.
  const std::tuple<const char*, int, int> good[] = {
      {"game_1_1", 1, 1}, {"game_4_3", 4, 3}, {"game_12_10", 12, 10}, {"game_9_10", 9, 10}};
  for (auto [name, c, l] : good)
    EXPECT_EQ(content::parseLevelSceneName(name), std::make_pair(c, l)) << name;
  EXPECT_EQ(content::levelSceneName(4, 3), "game_4_3");
  EXPECT_EQ(content::resultsSceneName(12), "game_12_end");
}

TEST(ContentSceneNames, OtherNamesAreRefused) {
  // A level has just one accepted spelling, so leading zeros, signs and blanks are refused.
  // 4294967297 is 2^32 + 1 and would become level 1 if it wrapped to 32 bits. The last name is
  // given its length, 9, so that the zero byte after the eight characters is part of it.
  const std::string_view bad[] = {"",
                                  "game_",
                                  "game_4",
                                  "game_4_",
                                  "game__3",
                                  "game_4_end",
                                  "game_0_1",
                                  "game_13_1",
                                  "game_4_0",
                                  "game_4_11",
                                  "game_04_3",
                                  "game_4_03",
                                  "game_+4_3",
                                  "game_-1_3",
                                  "game_4_-3",
                                  " game_4_3",
                                  "game_4_3 ",
                                  "game_4_3x",
                                  "game_4_3_1",
                                  "game_4 _3",
                                  "Game_4_3",
                                  "menu_game_4",
                                  "game_99999999999_1",
                                  "game_1_4294967297",
                                  std::string_view("game_4_3\0", 9)};
  for (std::string_view name : bad)
    EXPECT_EQ(content::parseLevelSceneName(name), std::nullopt) << "\"" << name << "\"";
}

// ---------------------------------------------------------------------------
// Level orders

const std::vector<std::vector<int>> kOrders = {
    {1, 5, 4, 8, 2, 9, 7, 6, 3, 10},
    {1, 9, 5, 7, 2, 3, 4, 6, 8, 10},
    {1, 3, 6, 9, 2, 4, 5, 7, 8, 10},
};

// Walks each order by asking for one successor after another. Ten levels need nine steps, and the
// tenth must give nothing; otherwise the walk has an eleventh entry and the comparison fails.
TEST(ContentLevelOrder, FollowingTheSuccessorsFromLevelOneGivesEachOrder) {
  for (int order = 1; order <= 3; ++order) {
    SCOPED_TRACE(order);
    std::vector<int> walk = {1};
    // One step more than needed: the walk must stop by itself after level 10.
    for (int step = 0; step < 10; ++step) {
      const auto next = content::nextLevel(order, walk.back());
      if (!next)
        break;
      walk.push_back(*next);
    }
    EXPECT_EQ(walk, kOrders[order - 1]);
    std::vector<int> sorted = walk;
    std::sort(sorted.begin(), sorted.end());
    // Sorting shows that an order visits the ten levels once each, with none left out or repeated.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(content::nextLevel(order, 10), std::nullopt);
  }
}

TEST(ContentLevelOrder, SceneNamesRunThroughACategoryToItsResults) {
  std::vector<std::string> scenes = {"game_4_1"};
  // The limit ends the test even if the successors run in a circle; a right walk has 11 names.
  while (scenes.size() < 12) {
    const auto [c, l] = *content::parseLevelSceneName(scenes.back());
    const auto next = content::nextSceneName(1, c, l);
    ASSERT_TRUE(next.has_value());
    scenes.push_back(*next);
    // The results scene must end the loop, because its name is not a level name and parsing it
    // would give an empty optional.
    if (*next == "game_4_end")
      break;
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"game_4_1", "game_4_5", "game_4_4", "game_4_8",
                                              "game_4_2", "game_4_9", "game_4_7", "game_4_6",
                                              "game_4_3", "game_4_10", "game_4_end"}));
  // In the second order level 9 is followed by 5, whatever the category.
  EXPECT_EQ(content::nextSceneName(2, 7, 9), "game_7_5");
  for (int order = 1; order <= 3; ++order)
    EXPECT_EQ(content::nextSceneName(order, 12, 10), "game_12_end");
}

TEST(ContentLevelOrder, NumbersOutOfRangeHaveNoSuccessor) {
  const std::pair<int, int> badNext[] = {{0, 1}, {4, 1}, {-1, 5}, {1, 0}, {1, 11}, {INT_MIN, 1}};
  for (auto [order, level] : badNext)
    EXPECT_EQ(content::nextLevel(order, level), std::nullopt) << order << "," << level;
  // The last row shows that the order is checked even for level 10, which leads to the results in
  // all three orders.
  const std::tuple<int, int, int> badScene[] = {{0, 1, 1}, {4, 1, 1},  {1, 0, 1}, {1, 13, 1},
                                                {1, 4, 0}, {1, 4, 11}, {0, 4, 10}};
  for (auto [order, c, l] : badScene)
    EXPECT_EQ(content::nextSceneName(order, c, l), std::nullopt) << order << "," << c << "," << l;
}

// ---------------------------------------------------------------------------
// Category pages

TEST(ContentPages, TwelvePagesInALineWithTheirDerivedNames) {
  const auto& pages = content::allPages();
  // The loop takes pages by index, so a short table has to stop the test here.
  ASSERT_EQ(pages.size(), 12u);
  for (int c = 1; c <= 12; ++c) {
    SCOPED_TRACE(c);
    const content::PageRecord& p = pages[c - 1];
    const std::string n = std::to_string(c);
    // As with the levels, the lookup must return the entry of the table itself.
    EXPECT_EQ(content::findPage(c), &p);
    EXPECT_EQ(p.category, c);
    EXPECT_EQ(p.sceneName, "menu_game_" + n);
    EXPECT_EQ(p.picture, "images/game_" + n + ".png");
    EXPECT_EQ(p.firstLevel, "game_" + n + "_1");
    EXPECT_EQ(content::parseLevelSceneName(p.firstLevel), std::make_pair(c, 1));
    // The key the results screen of the category writes.
    EXPECT_EQ(p.bestScoreKey, storage::highScoreKey(c));
    // The pages form a line, not a ring: the first has no previous page and the last has no next
    // one.
    EXPECT_EQ(p.previousPage,
              c == 1 ? std::nullopt
                     : std::optional<std::string>("menu_game_" + std::to_string(c - 1)));
    EXPECT_EQ(p.nextPage, c == 12
                              ? std::nullopt
                              : std::optional<std::string>("menu_game_" + std::to_string(c + 1)));
    EXPECT_EQ(p.titleSize, c == 2 ? 23 : 28);
    EXPECT_EQ(p.discardSwitch, c >= 3);
    // The title sound is named after the stem except for category 8, whose stem is "positions"
    // while the file says "position".
    const std::string soundWord = c == 8 ? "position" : std::string(content::categoryStem(c));
    EXPECT_EQ(p.titleSound, "audio/title_" + soundWord + ".mp3");
  }
  EXPECT_EQ(content::findPage(0), nullptr);
  EXPECT_EQ(content::findPage(13), nullptr);
  EXPECT_EQ(content::findPage(INT_MIN), nullptr);
}

TEST(ContentPages, TitlesNameTheCategoryInFrenchAndEnglish) {
  const char* english[] = {"animals",  "more animals",   "school",     "outdoors",
                           "tools",    "transportation", "vegetables", "positions",
                           "movement", "music",          "shapes",     "sports"};
  for (const content::PageRecord& p : content::allPages()) {
    expectDrawnText(p.title, p.sceneName);
    // The English name closes the title in brackets with one blank after it, for instance "
    // (animals) ".
    const std::string tail = std::string(" (") + english[p.category - 1] + ") ";
    // Leaves room for the leading blank and at least one more byte before the English part, and
    // keeps the unsigned subtraction below from wrapping.
    ASSERT_GT(p.title.size(), tail.size() + 1) << p.sceneName;
    EXPECT_EQ(p.title.substr(p.title.size() - tail.size()), tail) << p.sceneName;
  }
  // Six titles are compared whole, so their French part and accents are checked too; for the
  // others the loop above checks only the form and the English ending.
  const std::pair<int, const char*> titles[] = {
      {1, " Animaux (animals) "},
      {2, " Plus D'animaux (more animals) "},
      {3, " \xC3\x89"
          "cole (school) "},
      {4, " Ext\xC3\xA9rieur (outdoors) "},
      {7, " L\xC3\xA9gumes (vegetables) "},
      {12, " Sports (sports) "},
  };
  for (auto [c, title] : titles)
    EXPECT_EQ(content::findPage(c)->title, title) << c;
}

} // namespace
