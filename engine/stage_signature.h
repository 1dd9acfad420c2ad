#pragma once
#include "engine/display.h"

#include <cstdint>
#include <vector>

namespace engine {

// A hash of everything a frame of `stage` would show: the tree's shape and,
// for each object drawn, what it draws and where. Screens change display
// objects by writing their fields directly, so no setter could count changes;
// comparing this with the signature of the last frame shown tells a loop
// whether a new frame would look any different. Hidden subtrees (invisible or
// fully transparent) count as one mark whatever they hold, as they draw
// nothing.
uint64_t stageSignature(const std::vector<Obj>& stage);

} // namespace engine
