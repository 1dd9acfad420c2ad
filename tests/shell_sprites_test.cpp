/*
 * Checks the bee sprite sheet in its two sizes, from the stored frame table to the running
 * animation. A BeeSheet is built from one variant's data; load() returns a record with the sheet,
 * the set information and the collision shapes, and destroy() disposes the sheet that the record
 * still points to. The last test leaves the bee aside and builds small sets by hand to pin how
 * frame numbers are mapped. Frame numbers count from 1, while the vectors that hold the frames
 * count from 0.
 */
#include "engine/sprite.h"
#include "sprites/bee_sheet.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using sprites::BeeSheet;

namespace {
// What is expected of one size of the sheet. The data member is a function pointer, so the table
// can name the source and the test fetches the data when it runs.
struct Variant {
  const char* name;
  const sprites::BeeVariant& (*data)();
  const char* image;
  int frameW, frameH;
  double yReference;
  // Frames 1, 2, 3 and 11 as x, y, height, offset.
  int cells[4][4];
};
// The small sheet is not an exact half: 48 by 42 against 91 by 80. Its numbers are therefore
// listed and not computed. In each row height plus offset gives the frame height, for example 66 +
// 14 = 80 and 35 + 7 = 42.
const Variant variants[] = {
    {"sheet_bee",
     sprites::sheet_bee,
     "sheet_bee.png",
     91,
     80,
     4,
     {{91, 0, 80, 0}, {0, 149, 66, 14}, {91, 149, 60, 20}, {182, 149, 60, 20}}},
    {"sheet_bee@0_5",
     sprites::sheet_bee_0_5,
     "sheet_bee@0_5.png",
     48,
     42,
     2,
     {{48, 0, 42, 0}, {0, 78, 35, 7}, {48, 78, 32, 10}, {96, 78, 32, 10}}},
};
// Runs parallel to the rows of cells: row k describes frame sampled[k]. The two must be changed
// together.
const int sampled[] = {1, 2, 3, 11};
} // namespace

TEST(ShellSprites, BeeFramesOfBothSizes) {
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    BeeSheet bee(v.data());
    sprites::SheetRecord rec = bee.load();
    ASSERT_TRUE(rec.sheet);
    EXPECT_EQ(rec.sheet->image(), v.image);
    const auto& frames = rec.sheet->frames();
    ASSERT_EQ(frames.size(), 17u);
    // Collects the distinct positions in the image, to tell how many cells the 17 frames really
    // use.
    std::set<std::tuple<int, int>> cells;
    for (size_t i = 0; i < frames.size(); ++i) {
      const engine::SheetFrame& f = frames[i];
      EXPECT_EQ(f.name, "bee first-" + std::to_string(i + 1));
      EXPECT_EQ(f.spriteColorRect.x, 0);
      EXPECT_EQ(f.textureRect.width, v.frameW);
      EXPECT_EQ(f.spriteSourceSize.width, v.frameW);
      EXPECT_EQ(f.spriteSourceSize.height, v.frameH);
      // Trimmed at the top only: the stored image sits at the frame's bottom.
      EXPECT_EQ(f.spriteColorRect.y + f.textureRect.height, v.frameH);
      // The flag must agree with the offset: in the large sheet frame 1 has offset 0 and is not
      // trimmed, frame 2 has 14 and is.
      EXPECT_EQ(f.spriteTrimmed, f.spriteColorRect.y > 0);
      cells.insert({f.textureRect.x, f.textureRect.y});
    }
    // The repeats listed below save 3 + 1 + 1 + 1 = 6 cells, and 17 - 6 = 11.
    EXPECT_EQ(cells.size(), 11u);
    for (int k = 0; k < 4; ++k) {
      const engine::SheetFrame& f = frames[sampled[k] - 1];
      EXPECT_EQ(f.textureRect.x, v.cells[k][0]);
      EXPECT_EQ(f.textureRect.y, v.cells[k][1]);
      EXPECT_EQ(f.textureRect.height, v.cells[k][2]);
      EXPECT_EQ(f.spriteColorRect.y, v.cells[k][3]);
    }
    // Frames showing one cell: 1, 9, 13, 17; 2 and 4; 10 and 12; 14 and 16.
    for (auto [a, b] : {std::pair{1, 9}, {1, 13}, {1, 17}, {2, 4}, {10, 12}, {14, 16}}) {
      EXPECT_EQ(frames[a - 1].textureRect.x, frames[b - 1].textureRect.x);
      EXPECT_EQ(frames[a - 1].textureRect.y, frames[b - 1].textureRect.y);
    }

    const sprites::SetInfo& info = rec.setInfo.at("bee first");
    EXPECT_EQ(info.xReference, -0.5);
    EXPECT_EQ(info.yReference, v.yReference);
    EXPECT_EQ(info.spriteSourceSize.width, v.frameW);
    EXPECT_EQ(info.spriteSourceSize.height, v.frameH);
    EXPECT_EQ(info.unscaledSpriteRect.width, 91); // the full size in both
    EXPECT_EQ(info.unscaledSpriteRect.height, 80);
    EXPECT_EQ(info.frames.size(), 17u);
    // This 15 is not the speed of the sequence, which the next test pins at 30 frames a second; at
    // 15 the 17 frames would take twice as long.
    EXPECT_EQ(info.frameRate, 15);
    EXPECT_EQ(info.frameCount, 17);
    EXPECT_DOUBLE_EQ(info.fpss, 0.015);
    EXPECT_EQ(info.startFrame, 1);

    const auto& shapes = rec.shapes.at("bee first");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].name, "instance33528");
    // A flat list of x, y pairs: the four corners of a box 34 wide and 20 high, from (-17, -8) to
    // (17, 12). Both sizes of the sheet use the same box.
    EXPECT_EQ(shapes[0].polys,
              (std::vector<std::vector<double>>{{-17, -8, 17, -8, 17, 12, -17, 12}}));
  }
}

TEST(ShellSprites, BeeSequenceRuns17FramesIn566AndTwoThirdsMs) {
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    BeeSheet bee(v.data());
    sprites::SheetRecord rec = bee.load();
    const engine::SpriteSet& set = *rec.setInfo.at("bee first").set;
    EXPECT_EQ(set.sheet(), rec.sheet);
    EXPECT_EQ(set.startFrame(), 1);
    EXPECT_EQ(set.frameCount(), 17);
    const engine::SpriteSequence* seq = set.sequence("bee first");
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->startFrame, 1);
    EXPECT_EQ(seq->frameCount, 17);
    // 17 frames of 1000 / 30 ms give 566.67 ms.
    EXPECT_NEAR(seq->time, 566.6667, 1e-3);
    EXPECT_EQ(seq->loopParam, -2);
    // 30 frames a second: each lasts 33⅓ ms.
    const double frameMs = 1000.0 / 30;
    // Samples the middle of each frame, where rounding cannot tip the result into a neighbour: k =
    // 0 asks at 16.7 ms and gets frame 1, k = 16 asks at 550 ms and gets frame 17.
    for (int k = 0; k < 17; ++k)
      EXPECT_EQ(seq->frameAt((k + 0.5) * frameMs), k + 1);
    // Past the end of the run the last frame stays.
    EXPECT_EQ(seq->frameAt(seq->time + 10), 17);
    // It starts and ends on the same cell.
    EXPECT_EQ(set.frame(seq->frameAt(0))->textureRect.x, set.frame(17)->textureRect.x);
    EXPECT_EQ(set.frame(1)->textureRect.y, set.frame(17)->textureRect.y);
  }
}

// The record outlives destroy(): its pointer to the sheet is still valid, but the sheet is marked
// as disposed and has lost its frames.
TEST(ShellSprites, DestroyDisposesTheSheet) {
  BeeSheet bee(sprites::sheet_bee());
  EXPECT_FALSE(bee.loaded());
  sprites::SheetRecord rec = bee.load();
  EXPECT_TRUE(bee.loaded());
  bee.destroy();
  EXPECT_FALSE(bee.loaded());
  EXPECT_TRUE(rec.sheet->disposed());
  EXPECT_TRUE(rec.sheet->frames().empty());
  // A set of a disposed sheet finds no frames; the record's copy stays readable.
  EXPECT_EQ(rec.setInfo.at("bee first").set->frame(1), nullptr);
  EXPECT_EQ(rec.setInfo.at("bee first").frames.size(), 17u);
}

TEST(ShellSprites, SetFramesOutsideTheRunFindNothing) {
  std::vector<engine::SheetFrame> frames(5);
  for (int i = 0; i < 5; ++i)
    frames[i].name = "f" + std::to_string(i + 1);
  // Starts at sheet frame 2 and runs for 3, so frame n of the set is sheet frame 2 + n - 1: 1
  // gives f2 and 3 gives f4. 0 and 4 give null, although f1 and f5 exist in the sheet.
  engine::SpriteSet set(engine::newSpriteSheet("x.png", frames), 2, 3);
  EXPECT_EQ(set.frame(0), nullptr);
  EXPECT_EQ(set.frame(1)->name, "f2");
  EXPECT_EQ(set.frame(3)->name, "f4");
  EXPECT_EQ(set.frame(4), nullptr);
  // Claims 5 frames from frame 4 on, but the sheet ends at 5. Frame 3 would be sheet frame 6, so
  // it is null although it lies within the set's count.
  engine::SpriteSet past(engine::newSpriteSheet("x.png", frames), 4, 5);
  EXPECT_EQ(past.frame(2)->name, "f5");
  EXPECT_EQ(past.frame(3), nullptr);
  EXPECT_EQ(set.sequence("none"), nullptr);
}
