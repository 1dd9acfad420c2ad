#pragma once
#include "engine/types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DisplayObject;
using Obj = std::shared_ptr<DisplayObject>;
using WeakObj = std::weak_ptr<DisplayObject>;

enum class Kind { Group, Image, Rect, RoundRect, Text, Gradient };
enum class TouchPhase { Began, Moved, Ended, Cancelled };
enum class TextAlign { Left, Center, Right };

struct TouchEvent {
  TouchPhase phase;
  double x, y;           // content coordinates
  double xStart, yStart; // where the touch began
  int id = 0;
  Obj target; // the object that receives the event
};

// Return true when the event is handled: it then reaches nothing beneath.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TouchEvent&)>;

// A node of the retained display list. Groups own their children; everything
// else that refers to an object (timers, transitions, focus) holds a WeakObj,
// so a late callback finds nothing once the object's screen is gone.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
  explicit DisplayObject(Kind k) : kind(k) {}

  Kind kind;
  std::string name; // for lookup; empty is unnamed
  double x = 0, y = 0;
  double anchorX = 0.5, anchorY = 0.5; // 0.5,0.5 centre; 0.5,1 bottom centre
  double width = 0, height = 0;
  double alpha = 1;
  bool visible = true;
  double xScale = 1, yScale = 1; // a negative xScale mirrors left to right

  std::string src; // images and sprites, as the screen names the file
  Color fill{1, 1, 1, 1};
  Color fill2{1, 1, 1, 1}; // bottom colour of a gradient
  double cornerRadius = 0;

  std::string text, font;
  double fontSize = 0;
  TextAlign align = TextAlign::Center;
  double textWidth = 0; // 0: one line; else wrapped to this width

  TouchListener touch;
  TapListener tap;

  // Groups
  const std::vector<Obj>& children() const { return children_; }
  void insert(const Obj& child); // moves the child here from any other parent
  void remove(const Obj& child);
  void removeSelf();
  DisplayObject* parent() const { return parent_; }

  // Parent offsets applied; alpha multiplied along the parents.
  double worldX() const;
  double worldY() const;
  double worldScaleX() const;
  double worldScaleY() const;
  double effectiveAlpha() const;
  bool effectivelyVisible() const;
  // Centre of the object's box in content coordinates.
  double centreX() const;
  double centreY() const;

private:
  std::vector<Obj> children_;
  DisplayObject* parent_ = nullptr; // a raw back link, cleared when removed
public:
  ~DisplayObject();
};

Obj newGroup();
Obj newImage(const std::string& src, double w, double h);
Obj newRect(double left, double top, double w, double h); // placed by its top-left corner
Obj newRoundedRect(double left, double top, double w, double h, double radius);
Obj newGradient(double left, double top, double w, double h, Color top_, Color bottom);

struct TextOptions {
  std::string text;
  double x = 0, y = 0;
  double width = 0; // 0: one line
  // 0: as high as the text; else a box the text starts at the top of and is cut at the foot of.
  double height = 0;
  std::string font;
  double fontSize = 12;
  TextAlign align = TextAlign::Center;
  Color color{0, 0, 0, 1};
};
Obj newText(const TextOptions& o);

// Depth-first, back to front; stops at the first match.
Obj findByName(const Obj& root, const std::string& name);

} // namespace engine
