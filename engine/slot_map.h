/*
 * Erased slots stay in the vector with their index on a free list, and insert takes the index
 * freed last before growing. A reused slot carries a newer generation, so handles to its former
 * value fail the check in get.
 */
#pragma once
#include "engine/types.h"

#include <optional>
#include <vector>

namespace engine {

// Values addressed by {index, generation}; freeing a slot bumps its generation
// so every handle to the old value goes stale.
template <class T, class H> class SlotMap {
public:
  H insert(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.value = std::move(value);
    H h;
    h.index = index;
    h.generation = s.generation;
    return h;
  }
  // The pointer holds only until the next insert, which may grow the vector and move every value.
  T* get(H h) {
    if (!h || h.index >= slots_.size())
      return nullptr;
    Slot& s = slots_[h.index];
    return (s.value && s.generation == h.generation) ? &*s.value : nullptr;
  }
  bool erase(H h) {
    if (!get(h))
      return false;
    Slot& s = slots_[h.index];
    s.value.reset();
    // A slot first issued as {0, 1} is next issued as {0, 2}, and {0, 1} finds nothing.
    ++s.generation;
    free_.push_back(h.index);
    return true;
  }
  template <class F> void forEach(F&& f) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].value) {
        H h;
        h.index = i;
        h.generation = slots_[i].generation;
        f(h, *slots_[i].value);
      }
  }
  size_t size() const { return slots_.size() - free_.size(); }

private:
  struct Slot {
    std::optional<T> value;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

} // namespace engine
