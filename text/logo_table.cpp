/*
 * Looks up a logo image and its size for a language slot, taking the slot from the engine's
 * language when given an engine.
 */
#include "text/logo_table.h"

#include "engine/engine.h"

#include <array>

namespace text {

namespace {

struct LogoRow {
  LogoTable en, es;
};

// By Logo: the English slot, then the Spanish one.
const std::array<LogoRow, 2> kLogos = {{
    {{"images/start_title.png", "242", "132"}, {"images/start_title_spanish.png", "308", "169"}},
    {{"images/logo_velmora.png", "200", "49"}, {"images/logo_velmora_french.png", "200", "49"}},
}};

} // namespace

const LogoTable& logoTable(Logo logo, Slot slot) {
  // The enum value is the row index, so kLogos must keep the order of Logo: Maker is 1, the second
  // row.
  const LogoRow& row = kLogos[static_cast<size_t>(logo)];
  return slot == Slot::es ? row.es : row.en;
}

const LogoTable& logoTable(Logo logo, const engine::Engine& e) {
  return logoTable(logo, slotFor(e.language()));
}

} // namespace text
