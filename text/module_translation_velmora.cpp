/*
 * Picks the maker's logo by slot, with the engine's language deciding when an engine is passed;
 * both images share one size, 200 by 49.
 */
#include "text/module_translation_velmora.h"

#include "engine/engine.h"

namespace text {

const LogoTable& module_translation_velmora(Slot slot) {
  static const LogoTable en{"images/logo_velmora.png", "200", "49"};
  static const LogoTable es{"images/logo_velmora_french.png", "200", "49"};
  return slot == Slot::es ? es : en;
}

const LogoTable& module_translation_velmora(const engine::Engine& e) {
  return module_translation_velmora(slotFor(e.language()));
}

} // namespace text
