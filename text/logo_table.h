#pragma once
#include "text/slot.h"

#include <string>

namespace engine {
class Engine;
}

namespace text {

// An image named per text slot, with its size in content units held as text.
struct LogoTable {
  std::string t_title;
  std::string t_title_width;
  std::string t_title_height;
};

// The images that change with the interface language, in one table.
enum class Logo {
  Title, // the start screen's title art; the screen draws a fixed image, so nothing reads it
  Maker, // the maker's logo on the settings panes
};
const LogoTable& logoTable(Logo logo, Slot slot);
// For the interface language the platform reports.
const LogoTable& logoTable(Logo logo, const engine::Engine& e);

// The two translation modules, as the screens name them.
inline const LogoTable& module_translation_logo(Slot slot) {
  return logoTable(Logo::Title, slot);
}
inline const LogoTable& module_translation_logo(const engine::Engine& e) {
  return logoTable(Logo::Title, e);
}
inline const LogoTable& module_translation_velmora(Slot slot) {
  return logoTable(Logo::Maker, slot);
}
inline const LogoTable& module_translation_velmora(const engine::Engine& e) {
  return logoTable(Logo::Maker, e);
}

} // namespace text
