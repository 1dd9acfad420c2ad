#pragma once
#include "text/logo_table.h"
#include "text/slot.h"

namespace engine {
class Engine;
}

namespace text {

// The title art per interface language. The start screen loads it but draws
// its own fixed title image, so nothing reads these values.
const LogoTable& module_translation_logo(const engine::Engine& e);
const LogoTable& module_translation_logo(Slot slot);

} // namespace text
