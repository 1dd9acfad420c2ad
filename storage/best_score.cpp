#include "storage/best_score.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace storage {

namespace {

constexpr std::string_view kBlanks = " \t\n\r\v\f";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
  auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos)
    return {};
  auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

} // namespace

std::string highScoreKey(int category) {
  return kHighScoreKeyPrefix + std::to_string(category);
}

namespace {
// A player's file: this, the player's number, then the suffix.
constexpr std::string_view kPlayerFilePrefix = "player_", kPlayerFileSuffix = ".txt";
} // namespace

std::string playerFileName(std::optional<int> playerNumber) {
  return std::string(kPlayerFilePrefix) + std::to_string(playerNumber.value_or(1)) +
         std::string(kPlayerFileSuffix);
}

namespace {

// One piece between commas: its key, and its value up to any further "=", or no value for
// a bare key (which removes the key's value).
struct Record {
  std::string_view key;
  std::optional<std::string_view> value;
};
Record splitRecord(std::string_view piece) {
  auto eq = piece.find('=');
  if (eq == std::string_view::npos)
    return {piece, std::nullopt};
  auto value = piece.substr(eq + 1);
  return {piece.substr(0, eq), value.substr(0, value.find('='))};
}

} // namespace

RecordTable parseRecords(std::string_view text) {
  RecordTable table;
  size_t start = 0;
  while (start <= text.size()) {
    auto comma = text.find(',', start);
    if (comma == std::string_view::npos)
      comma = text.size();
    auto piece = text.substr(start, comma - start);
    start = comma + 1;
    if (piece.empty())
      continue;
    Record r = splitRecord(piece);
    if (r.value)
      table.insert_or_assign(std::string(r.key), std::string(*r.value));
    else
      table.erase(std::string(r.key));
  }
  return table;
}

std::optional<std::string_view> lastRecord(std::string_view text, std::string_view key) {
  // From the end, as the last record of the key decides: usually found near the end of
  // even a long file, and never more than one pass over it.
  size_t end = text.size();
  while (true) {
    size_t comma = end == 0 ? std::string_view::npos : text.rfind(',', end - 1);
    size_t begin = comma == std::string_view::npos ? 0 : comma + 1;
    auto piece = text.substr(begin, end - begin);
    if (!piece.empty()) {
      Record r = splitRecord(piece);
      if (r.key == key)
        return r.value;
    }
    if (comma == std::string_view::npos)
      return std::nullopt;
    end = comma;
  }
}

namespace {

// A number as written: the digits of its mantissa without the point and without leading
// zeros, and how many of them stand before the point (negative or beyond the digits when
// the point lies outside them). No digits means zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int64_t point = 0;
};

// Decimal real-number text, blanks around it ignored; nothing for anything else.
std::optional<Decimal> parseDecimal(std::string_view raw) {
  auto text = trimBlanks(raw);
  Decimal d;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    d.negative = text[i++] == '-';

  bool seenPoint = false, seenDigit = false;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      seenDigit = true;
      d.digits += text[i];
      if (!seenPoint)
        ++d.point;
    } else if (text[i] == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!seenDigit)
    return std::nullopt;

  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      expNegative = text[i++] == '-';
    if (i == text.size() || !isDigit(text[i]))
      return std::nullopt;
    // Far beyond any number a double holds already; capping keeps the sum from overflowing.
    constexpr int64_t kExpCap = 1'000'000'000;
    int64_t exp = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
      exp = std::min(kExpCap, exp * 10 + (text[i] - '0'));
    d.point += expNegative ? -exp : exp;
  }
  if (i != text.size())
    return std::nullopt;

  auto lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos)
    return Decimal{};
  d.digits.erase(0, lead);
  d.point -= static_cast<int64_t>(lead);
  return d;
}

} // namespace

int scoreFromText(std::string_view raw) {
  auto d = parseDecimal(raw);
  if (!d || d->digits.empty())
    return 0;
  const std::string& digits = d->digits;
  const int64_t point = d->point;

  // Exact decimal arithmetic: no rounding surprises and no dependence on the C locale.
  int64_t whole = 0;
  bool fraction = false;
  bool huge = point > 10; // eleven or more whole digits, past any int
  if (!huge) {
    for (int64_t k = 0; k < point; ++k)
      whole = whole * 10 + (k < static_cast<int64_t>(digits.size()) ? digits[k] - '0' : 0);
    auto fracStart = static_cast<size_t>(std::max<int64_t>(point, 0));
    fraction =
        fracStart < digits.size() && digits.find_first_not_of('0', fracStart) != std::string::npos;
  }

  // Rounded down, so a whole score beats it exactly when it beats the real value.
  if (d->negative) {
    if (huge)
      return INT_MIN;
    whole = -(whole + (fraction ? 1 : 0));
    return whole < INT_MIN ? INT_MIN : static_cast<int>(whole);
  }
  if (huge || whole > INT_MAX)
    return INT_MAX;
  return static_cast<int>(whole);
}

double realFromText(std::string_view raw) {
  auto d = parseDecimal(raw);
  if (!d || d->digits.empty())
    return 0;
  // Digits and an exponent, no point: from_chars reads it the same in every locale.
  const int64_t exp = d->point - static_cast<int64_t>(d->digits.size());
  const std::string text = d->digits + "e" + std::to_string(exp);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out of range either way: the leading digit's place says which, however many digits
  // stand behind it ("1" and 400 zeros is as huge as "1e400").
  if (ec == std::errc::result_out_of_range)
    value = d->point > 0 ? std::numeric_limits<double>::max() : 0;
  return d->negative ? -value : value;
}

namespace {

std::optional<std::string> storedText(engine::Files& files, const std::string& fileName,
                                      const std::string& key) {
  auto text = files.read(fileName);
  if (!text)
    return std::nullopt;
  auto value = lastRecord(*text, key);
  if (!value)
    return std::nullopt;
  return std::string(*value);
}

} // namespace

int retrieveHighScore(engine::Files& files, const std::string& fileName, const std::string& key) {
  auto value = storedText(files, fileName, key);
  return value ? scoreFromText(*value) : 0;
}

double storedBest(engine::Files& files, const std::string& fileName, const std::string& key) {
  auto value = storedText(files, fileName, key);
  return value ? realFromText(*value) : 0;
}

namespace {

// Each pair as key "=" value ","; no value when a key would break the records.
std::optional<std::string> recordsText(const DataTable& pairs) {
  std::string text;
  for (const auto& [key, value] : pairs) {
    if (key.empty() || key.find_first_of(",=") != std::string::npos)
      return std::nullopt;
    text += key + "=" + std::to_string(value) + ",";
  }
  return text;
}

// `records` as appended to `text`. A file whose last record lost its "," (edited by hand, or
// a torn write) would swallow the new record and spoil the old one; a leading "," keeps both
// whole.
std::string appended(const std::optional<std::string>& text, std::string records) {
  if (text && !text->empty() && text->back() != ',')
    records.insert(records.begin(), ',');
  return records;
}

} // namespace

bool saveData(engine::Files& files, const std::string& fileName, const DataTable& pairs,
              SaveMode mode) {
  auto text = recordsText(pairs);
  if (!text)
    return false;
  if (mode == SaveMode::Rewrite)
    return files.rewrite(fileName, *text);
  if (text->empty())
    return true;
  return files.appendIf(
      fileName, [&](const std::optional<std::string>& old) { return appended(old, *text); });
}

bool appendIfHigher(engine::Files& files, const std::string& fileName, const std::string& key,
                    int score) {
  if (score < kMinStoredScore || score > kMaxStoredScore)
    return false;
  auto records = recordsText({{key, score}});
  if (!records)
    return false;
  // Compared with the best as it is under the writer's lock: another copy's higher score,
  // stored meanwhile, is never followed by this lower one.
  return files.appendIf(fileName,
                        [&](const std::optional<std::string>& old) -> std::optional<std::string> {
                          auto best = old ? lastRecord(*old, key) : std::nullopt;
                          if (best && score <= scoreFromText(*best))
                            return std::nullopt;
                          return appended(old, *records);
                        });
}

bool isOwnFile(const std::string& name) {
  if (name == kBestScoreFile)
    return true;
  std::string_view number(name);
  if (!number.starts_with(kPlayerFilePrefix) || !number.ends_with(kPlayerFileSuffix) ||
      number.size() <= kPlayerFilePrefix.size() + kPlayerFileSuffix.size())
    return false;
  number = number.substr(kPlayerFilePrefix.size(),
                         number.size() - kPlayerFilePrefix.size() - kPlayerFileSuffix.size());
  if (number.front() == '-')
    number.remove_prefix(1);
  return !number.empty() && std::all_of(number.begin(), number.end(), isDigit);
}

bool resetScores(engine::Files& files, const std::string& fileName) {
  return saveData(files, fileName, {{kVisitsKey, 0}}, SaveMode::Rewrite);
}

} // namespace storage
