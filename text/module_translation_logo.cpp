/*
 * Picks the title image and its size by slot; the tables are static, so the returned references
 * stay valid until the program ends.
 */
#include "text/module_translation_logo.h"

#include "engine/engine.h"

namespace text {

const LogoTable& module_translation_logo(Slot slot) {
  static const LogoTable en{"images/start_title.png", "242", "132"};
  static const LogoTable es{"images/start_title_spanish.png", "308", "169"};
  return slot == Slot::es ? es : en;
}

const LogoTable& module_translation_logo(const engine::Engine& e) {
  return module_translation_logo(slotFor(e.language()));
}

} // namespace text
