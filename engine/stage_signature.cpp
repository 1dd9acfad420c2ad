#include "engine/stage_signature.h"

#include <string>

namespace engine {

namespace {

// FNV-1a over the bytes of each field: cheap, and a collision between two
// successive frames is far less likely than a missed frame from any hand-kept
// dirty flag.
class Hasher {
public:
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= b[i];
      h_ *= 0x100000001b3ull;
    }
  }
  void num(double v) {
    if (v == 0)
      v = 0; // -0 and 0 draw alike
    bytes(&v, sizeof v);
  }
  void whole(uint64_t v) { bytes(&v, sizeof v); }
  void str(const std::string& s) {
    whole(s.size());
    bytes(s.data(), s.size());
  }
  void color(const Color& c) {
    num(c.r);
    num(c.g);
    num(c.b);
    num(c.a);
  }
  uint64_t value() const { return h_; }

private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

void add(Hasher& h, const DisplayObject& o) {
  if (!o.visible || o.alpha <= 0) {
    h.whole(0xdead);
    return;
  }
  h.whole(uint64_t(o.kind));
  h.num(o.x);
  h.num(o.y);
  h.num(o.anchorX);
  h.num(o.anchorY);
  h.num(o.width);
  h.num(o.height);
  h.num(o.alpha);
  h.num(o.xScale);
  h.num(o.yScale);
  switch (o.kind) {
  case Kind::Group:
    break;
  case Kind::Text:
    h.str(o.text);
    h.str(o.font);
    h.num(o.fontSize);
    h.whole(uint64_t(o.align));
    h.num(o.textWidth);
    h.color(o.fill);
    break;
  default:
    // Every other kind draws a file, a fill or both; hashing all three
    // is cheaper than keeping a table of which kind uses which.
    h.str(o.src);
    h.color(o.fill);
    h.color(o.fill2);
    h.num(o.cornerRadius);
    break;
  }
  h.whole(o.children().size());
  for (auto& c : o.children())
    add(h, *c);
}

} // namespace

uint64_t stageSignature(const std::vector<Obj>& stage) {
  Hasher h;
  h.whole(stage.size());
  for (auto& view : stage)
    if (view)
      add(h, *view);
  return h.value();
}

} // namespace engine
