/*
 * Builds display objects and the tree they hang in: a group holds strong references down to its
 * children, and a raw pointer leads back up. Inserting and removing change both sides together.
 * Position, scale, alpha and visibility are stored relative to the parent and worked out on demand
 * by climbing to the root, so moving a group needs no update below it.
 */
#include "engine/display.h"

#include <algorithm>

namespace engine {

// A child can outlive its group when someone else holds it, so its raw back link must not be left
// dangling.
DisplayObject::~DisplayObject() {
  for (auto& c : children_)
    c->parent_ = nullptr;
}

void DisplayObject::insert(const Obj& child) {
  if (!child || child.get() == this)
    return;
  Obj keep = child; // the old parent may hold the only reference
  if (child->parent_)
    child->parent_->remove(child);
  // A child inserted again into the same group ends up last, as it was taken out just above.
  children_.push_back(keep);
  keep->parent_ = this;
}

void DisplayObject::remove(const Obj& child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end())
    return;
  (*it)->parent_ = nullptr;
  children_.erase(it);
}

void DisplayObject::removeSelf() {
  if (parent_)
    parent_->remove(shared_from_this());
}

double DisplayObject::worldScaleX() const {
  return (parent_ ? parent_->worldScaleX() : 1.0) * xScale;
}
double DisplayObject::worldScaleY() const {
  return (parent_ ? parent_->worldScaleY() : 1.0) * yScale;
}
double DisplayObject::worldX() const {
  // The parent's scale applies here, not the object's own: x = 10 in a root group at 100 with
  // scale 2 gives 100 + 10 * 2 = 120.
  return parent_ ? parent_->worldX() + x * parent_->worldScaleX() : x;
}
double DisplayObject::worldY() const {
  return parent_ ? parent_->worldY() + y * parent_->worldScaleY() : y;
}
double DisplayObject::effectiveAlpha() const {
  return (parent_ ? parent_->effectiveAlpha() : 1.0) * alpha;
}
bool DisplayObject::effectivelyVisible() const {
  return visible && (!parent_ || parent_->effectivelyVisible());
}
double DisplayObject::centreX() const {
  // With anchorX 0, width 40 and world scale 1 the centre lies 20 right of worldX; with anchorX
  // 0.5 the two coincide.
  return worldX() + (0.5 - anchorX) * width * worldScaleX();
}
double DisplayObject::centreY() const {
  return worldY() + (0.5 - anchorY) * height * worldScaleY();
}

Obj newGroup() {
  auto g = std::make_shared<DisplayObject>(Kind::Group);
  g->anchorX = g->anchorY = 0;
  return g;
}

Obj newImage(const std::string& src, double w, double h) {
  auto o = std::make_shared<DisplayObject>(Kind::Image);
  o->src = src;
  o->width = w;
  o->height = h;
  return o;
}

static Obj box(Kind k, double left, double top, double w, double h) {
  auto o = std::make_shared<DisplayObject>(k);
  o->width = w;
  o->height = h;
  // The default anchor is the middle, so left 10 and w 40 give x = 30.
  o->x = left + w / 2;
  o->y = top + h / 2;
  return o;
}

Obj newRect(double left, double top, double w, double h) {
  return box(Kind::Rect, left, top, w, h);
}

Obj newRoundedRect(double left, double top, double w, double h, double radius) {
  auto o = box(Kind::RoundRect, left, top, w, h);
  o->cornerRadius = radius;
  return o;
}

Obj newGradient(double left, double top, double w, double h, Color top_, Color bottom) {
  auto o = box(Kind::Gradient, left, top, w, h);
  o->fill = top_;
  o->fill2 = bottom;
  return o;
}

Obj newText(const TextOptions& t) {
  auto o = std::make_shared<DisplayObject>(Kind::Text);
  o->text = t.text;
  o->x = t.x;
  o->y = t.y;
  // The wrap width is kept apart from width, which stays 0.
  o->textWidth = t.width;
  o->height = t.height;
  o->font = t.font;
  o->fontSize = t.fontSize;
  o->align = t.align;
  o->fill = t.color;
  return o;
}

Obj findByName(const Obj& root, const std::string& name) {
  if (!root)
    return nullptr;
  if (root->name == name)
    return root;
  for (auto& c : root->children())
    if (auto f = findByName(c, name))
      return f;
  return nullptr;
}

} // namespace engine
