/*
 * Accepts an address only if it has a listed lower-case scheme, something after it, and no space,
 * control character, quote, backtick or backslash.
 */
#include "engine/url.h"

#include <algorithm>

namespace engine {

bool openableUrl(const std::string& url) {
  for (const std::string scheme : {"http://", "https://", "mailto:"})
    if (url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0)
      return std::none_of(url.begin(), url.end(), [](unsigned char c) {
        return c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\';
      });
  return false;
}

} // namespace engine
