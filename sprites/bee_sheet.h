#pragma once
#include "engine/sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sprites {

// How a sequence of the sheet is to be drawn, in the packer's terms.
struct SetInfo {
  std::shared_ptr<engine::SpriteSet> set;
  double xReference = 0, yReference = 0;
  struct {
    int width = 0, height = 0;
  } spriteSourceSize;
  struct {
    int x = 0, y = 0, width = 0, height = 0;
  } unscaledSpriteRect;
  std::vector<engine::SheetFrame> frames;
  int frameRate = 0; // frames a second
  int frameCount = 0;
  double fpss = 0; // frameRate / 1000
  int startFrame = 1;
};

// A hit shape: polygons as flat lists of alternating x and y.
struct Shape {
  std::string name;
  std::vector<std::vector<double>> polys;
};

// What load() gives: the sheet, and set info and shapes by sequence name.
struct SheetRecord {
  std::shared_ptr<engine::SpriteSheet> sheet;
  std::map<std::string, SetInfo> setInfo;
  std::map<std::string, std::vector<Shape>> shapes;
};

// The frame table of one size of the bee.
struct BeeVariant {
  std::string image;
  int frameW, frameH; // the untrimmed frame
  double yReference;
  // Per frame in animation order: the cell x, y, height in the sheet image and
  // the rows trimmed off the top.
  struct Cell {
    int x, y, height, offset;
  };
  std::vector<Cell> cells;
};

// A descriptor of the bee's sprite sheet: `load` builds the sheet with its one
// sequence "bee first" and keeps it until `destroy` disposes of it.
class BeeSheet {
public:
  explicit BeeSheet(const BeeVariant& variant) : variant_(variant) {}

  SheetRecord load();
  void destroy();
  bool loaded() const { return sheet_ != nullptr; }

private:
  const BeeVariant& variant_;
  std::shared_ptr<engine::SpriteSheet> sheet_;
  std::map<std::string, SetInfo> setInfo_;
};

// The two sizes, each a module of its own: "sheet_bee.png" and "sheet_bee@0_5.png".
const BeeVariant& sheet_bee();
const BeeVariant& sheet_bee_0_5();

} // namespace sprites
