/*
 * Turns a BeeVariant's cell table into a sprite sheet with one sequence, and describes it in a
 * SheetRecord. The descriptor and the record share the sheet, so once destroy has disposed of it,
 * records handed out earlier must no longer be drawn.
 */
#include "sprites/bee_sheet.h"

namespace sprites {

namespace {
const std::string kSequence = "bee first";
constexpr int kFrameRate = 15;
// Must equal the number of cells in each variant: load makes one frame per cell, but the sequence
// spans this count.
constexpr int kFrameCount = 17;
constexpr int kStartFrame = 1;
// The player's loop parameter, kept as the sheet gives it.
constexpr int kLoopParam = -2;
} // namespace

SheetRecord BeeSheet::load() {
  const BeeVariant& v = variant_;
  std::vector<engine::SheetFrame> frames;
  for (size_t i = 0; i < v.cells.size(); ++i) {
    const BeeVariant::Cell& c = v.cells[i];
    engine::SheetFrame f;
    f.name = kSequence + "-" + std::to_string(i + 1);
    // Shifts a trimmed cell down to its place in the full frame: offset 14 with height 66 fills an
    // 80 high frame to the bottom.
    f.spriteColorRect = {0, c.offset};
    f.textureRect = {c.x, c.y, v.frameW, c.height};
    f.spriteSourceSize = {v.frameW, v.frameH};
    f.spriteTrimmed = c.height < v.frameH;
    frames.push_back(f);
  }

  sheet_ = engine::newSpriteSheet(v.image, frames);
  auto set = std::make_shared<engine::SpriteSet>(sheet_, kStartFrame, kFrameCount);
  // Half the natural length: the frames advance at 30 a second.
  set->add({.name = kSequence,
            .startFrame = 1,
            .frameCount = kFrameCount,
            .time = double(kFrameCount) / kFrameRate * 500,
            .loopParam = kLoopParam});

  SetInfo info;
  info.set = set;
  info.xReference = -0.5;
  info.yReference = v.yReference;
  info.spriteSourceSize = {v.frameW, v.frameH};
  info.unscaledSpriteRect = {0, 0, 91, 80}; // the full-size frame in both sizes
  // Moved only here, after the sheet has been built from the list.
  info.frames = std::move(frames);
  info.frameRate = kFrameRate;
  info.frameCount = kFrameCount;
  info.fpss = kFrameRate / 1000.0;
  info.startFrame = kStartFrame;
  setInfo_ = {{kSequence, info}};

  SheetRecord record;
  record.sheet = sheet_;
  record.setInfo = setInfo_;
  record.shapes[kSequence] = {{"instance33528", {{-17, -8, 17, -8, 17, 12, -17, 12}}}};
  return record;
}

void BeeSheet::destroy() {
  // The check lets destroy run before load or twice in a row.
  if (sheet_)
    sheet_->dispose();
  sheet_.reset();
  setInfo_.clear();
}

} // namespace sprites
