/*
 * Frame numbers go through two 1-based steps: a sequence turns elapsed time into a set frame, and
 * the set shifts that into a sheet frame.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

const SheetFrame* SpriteSheet::frame(int number) const {
  if (number < 1 || number > int(frames_.size()))
    return nullptr;
  return &frames_[number - 1];
}

void SpriteSheet::dispose() {
  frames_.clear();
  frames_.shrink_to_fit();
  disposed_ = true;
}

std::shared_ptr<SpriteSheet> newSpriteSheet(std::string image, std::vector<SheetFrame> frames) {
  return std::make_shared<SpriteSheet>(std::move(image), std::move(frames));
}

// With startFrame 5, frameCount 4 and time 400, 250 ms gives k = 2, frame 7; 400 ms gives k = 4,
// clamped to 3, frame 8.
int SpriteSequence::frameAt(double elapsedMs) const {
  if (frameCount <= 1 || time <= 0)
    return startFrame;
  int k = int(std::floor(elapsedMs * frameCount / time));
  return startFrame + std::clamp(k, 0, frameCount - 1);
}

// A sequence of the same name is replaced in place. Adding a new one may move the others, so
// pointers from sequence() do not outlast it.
void SpriteSet::add(SpriteSequence sequence) {
  auto same = [&](const SpriteSequence& s) { return s.name == sequence.name; };
  auto it = std::find_if(sequences_.begin(), sequences_.end(), same);
  if (it != sequences_.end())
    *it = std::move(sequence);
  else
    sequences_.push_back(std::move(sequence));
}

const SpriteSequence* SpriteSet::sequence(const std::string& name) const {
  for (auto& s : sequences_)
    if (s.name == name)
      return &s;
  return nullptr;
}

const SheetFrame* SpriteSet::frame(int number) const {
  if (!sheet_ || number < 1 || number > frameCount_)
    return nullptr;
  return sheet_->frame(startFrame_ + number - 1);
}

} // namespace engine
