#pragma once
#include <string>
#include <string_view>

namespace engine {

// At most two decimals, trailing zeros dropped: 146.142 -> "146.14", 1.0 -> "1".
std::string fmtNum(double v);

// The text as one log line: a line feed, carriage return, tab and backslash are written
// \n, \r, \t and \\, the other bytes below 0x20 and 0x7F as \xNN (two upper-case hex
// digits); every other byte, UTF-8 letters included, stays as it is.
std::string escapeControls(std::string_view text);

} // namespace engine
