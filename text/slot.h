#pragma once
#include <optional>
#include <string>

// Which of the two text slots the interface shows. The `es` slot holds the
// French texts: a Spanish interface is shown French on purpose.
namespace text {

enum class Slot { en, es };

// Exact whole-text comparison, case included: only the seven listed Spanish
// forms give `es`; every other answer, or none, gives `en`.
Slot slotFor(const std::optional<std::string>& language);

// Sizes are held as text ("33"); the number it spells, or 0 when it spells none.
int asNumber(const std::string& text);

} // namespace text
