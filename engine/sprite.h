#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One frame of a packed sheet image, in the packer's terms.
struct SheetFrame {
  std::string name;
  // Where the stored image's top-left corner lies inside the untrimmed frame.
  struct {
    int x = 0, y = 0;
  } spriteColorRect;
  // The stored image's rectangle in the sheet image, in pixels.
  struct {
    int x = 0, y = 0, width = 0, height = 0;
  } textureRect;
  // The untrimmed frame.
  struct {
    int width = 0, height = 0;
  } spriteSourceSize;
  bool spriteTrimmed = false;
};

// An image file and the frames packed into it. Once disposed it holds no
// frames, and every set made from it finds none.
class SpriteSheet {
public:
  SpriteSheet(std::string image, std::vector<SheetFrame> frames)
      : image_(std::move(image)), frames_(std::move(frames)) {}

  const std::string& image() const { return image_; }
  const std::vector<SheetFrame>& frames() const { return frames_; }
  // 1-based, as sheets number their frames; null when out of range or disposed.
  const SheetFrame* frame(int number) const;
  void dispose();
  bool disposed() const { return disposed_; }

private:
  std::string image_;
  std::vector<SheetFrame> frames_;
  bool disposed_ = false;
};

std::shared_ptr<SpriteSheet> newSpriteSheet(std::string image, std::vector<SheetFrame> frames);

// A named run of a set's frames played over `time` ms. What `loopParam` means
// is up to whoever plays the sequence; it is kept as given.
struct SpriteSequence {
  std::string name;
  int startFrame = 1; // 1-based, within the set
  int frameCount = 1;
  double time = 0; // ms for one pass
  int loopParam = 0;

  // The set frame shown `elapsedMs` into one pass: each frame lasts
  // time / frameCount; before the start the first, from the end the last.
  int frameAt(double elapsedMs) const;
};

// A run of a sheet's frames (from `startFrame`, `frameCount` of them) with the
// sequences that play them.
class SpriteSet {
public:
  SpriteSet(std::shared_ptr<SpriteSheet> sheet, int startFrame, int frameCount)
      : sheet_(std::move(sheet)), startFrame_(startFrame), frameCount_(frameCount) {}

  const std::shared_ptr<SpriteSheet>& sheet() const { return sheet_; }
  int startFrame() const { return startFrame_; }
  int frameCount() const { return frameCount_; }

  void add(SpriteSequence sequence);
  // Null when the set has no sequence of that name.
  const SpriteSequence* sequence(const std::string& name) const;
  // The sheet frame behind set frame `number` (1-based); null outside the set.
  const SheetFrame* frame(int number) const;

private:
  std::shared_ptr<SpriteSheet> sheet_;
  int startFrame_, frameCount_;
  std::vector<SpriteSequence> sequences_;
};

} // namespace engine
