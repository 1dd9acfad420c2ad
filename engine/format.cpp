/*
 * Formats numbers and text for compact, single-line output.
 */
#include "engine/format.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string fmtNum(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", std::round(v * 100) / 100);
  std::string s = buf;
  // "%.2f" always writes a point, which stops the trimming before whole digits: "100.00" becomes
  // "100." and then "100".
  while (!s.empty() && s.back() == '0')
    s.pop_back();
  if (!s.empty() && s.back() == '.')
    s.pop_back();
  // A tiny negative such as -0.001 rounds to "-0.00" and is trimmed to "-0".
  return s == "-0" ? "0" : s;
}

std::string escapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Plain char may be signed; without the cast, UTF-8 bytes would compare as negative and be
    // escaped.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\\':
      out += "\\\\";
      break;
    default:
      if (byte < 0x20 || byte == 0x7F) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        out += hex;
      } else {
        out += c;
      }
    }
  }
  return out;
}

} // namespace engine
