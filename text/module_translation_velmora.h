#pragma once
#include "text/logo_table.h"
#include "text/slot.h"

namespace engine {
class Engine;
}

namespace text {

// The maker's logo for the interface language the platform reports.
const LogoTable& module_translation_velmora(const engine::Engine& e);
const LogoTable& module_translation_velmora(Slot slot);

} // namespace text
