/*
 * Maps a reported language to a text slot and reads whole numbers out of text.
 */
#include "text/slot.h"

#include <array>
#include <charconv>
#include <string_view>

namespace text {

Slot slotFor(const std::optional<std::string>& language) {
  if (!language)
    return Slot::en;
  static constexpr std::array<std::string_view, 7> spanish = {
      "es", "Spanish", "Español", "español", "Espanol", "es_ES", "ES_es"};
  for (std::string_view form : spanish)
    if (*language == form)
      return Slot::es;
  return Slot::en; // "en", "English", French and everything else
}

int asNumber(const std::string& text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be the number: "33" gives 33, while "33px" stops at the p and gives 0, as
  // does a number too large for int.
  return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

} // namespace text
