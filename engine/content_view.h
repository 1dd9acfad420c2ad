#pragma once
// The fill-and-crop rule in one place: the screen metrics the screens lay out
// with, and where the content area lands on a surface of pixels, both for the
// screen the metrics were made for and for a window resized since.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// How a fixed content area maps onto the physical screen: one factor for both
// directions, large enough to cover the screen, the overflow cropped equally
// on both sides; image variants by pixels per content unit.
struct ContentConfig {
  double width = 480, height = 320; // landscape
  int fps = 60;
  struct Variant {
    std::string suffix;
    double fromScale;
  };
  std::vector<Variant> imageSuffixes; // largest fromScale first
};

// The part of the content area that a fill-and-crop surface shows. Each value
// is one division of whole numbers, so one whose exact value is whole or half
// comes out exactly so, and the floors the layout takes of it are not a unit short.
struct VisibleArea {
  double scale = 1;            // pixels per content unit
  double w = 480, h = 320;     // shown, in content units
  double cropW = 0, cropH = 0; // cropped off, both sides together
};
// Sizes are whole numbers of pixels and content units.
VisibleArea visibleArea(double pixelsW, double pixelsH, double contentW = 480,
                        double contentH = 320);

// The content area as the physical screen shows it, fixed at start-up.
struct Metrics {
  double contentW = 480, contentH = 320;
  double scale = 1; // pixels per content unit
  double viewableW = 480, viewableH = 320;
  double offsetW = 0, offsetH = 0; // cropped off, both sides together
  double top = 0;                  // top of the visible area
  std::string imageSuffix;         // "", "@2x" or "@4x"
  int pixelsW = 0, pixelsH = 0;    // the screen they were computed for
};
Metrics computeMetrics(int pixelsW, int pixelsH, const ContentConfig& content = {});
// Where in `content.imageSuffixes` the variant for a surface of `pixelsPerUnit`
// stands: the first whose fromScale it reaches, the smaller ones after it;
// the table's size when the plain file is the one.
std::size_t variantFor(double pixelsPerUnit, const ContentConfig& content);

// Content units to pixels: one scale for both axes and an offset.
struct ContentView {
  double scale = 1;
  double offsetX = 0, offsetY = 0; // pixel position of content (0, 0)

  // Fill-and-crop: the content covers the surface, centred, the overflow cut
  // equally on both sides.
  static ContentView fill(double pixelsW, double pixelsH, double contentW = 480,
                          double contentH = 320);
  // The picture `fill` gives on the screen the metrics were made for, scaled
  // whole into a surface of another size, centred, aspect kept: what the
  // layout placed in view stays in view. At that very size it is `fill`.
  static ContentView framed(double pixelsW, double pixelsH, const Metrics& m);

  double toPixelX(double x) const { return offsetX + x * scale; }
  double toPixelY(double y) const { return offsetY + y * scale; }
  double toContentX(double px) const { return (px - offsetX) / scale; }
  double toContentY(double py) const { return (py - offsetY) / scale; }
};

} // namespace engine
