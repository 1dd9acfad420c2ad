/*
 * Scales content to cover a pixel area, cropping the overhanging axis equally on both sides.
 * visibleArea does the arithmetic, which computeMetrics records and ContentView::fill turns into a
 * scale and offsets. ContentView::framed then fits that start-up picture whole into a window of
 * another size.
 */
#include "engine/content_view.h"

#include <algorithm>

namespace engine {

// Content sizes must be above zero, as they are divisors. Content 320 x 480 on 640 x 1200 pixels
// gives scale 2.5, w 256 and cropW 64.
VisibleArea visibleArea(double pixelsW, double pixelsH, double contentW, double contentH) {
  VisibleArea a{1, contentW, contentH, 0, 0};
  if (pixelsW <= 0 || pixelsH <= 0)
    return a;
  // Products of whole numbers are exact; the comparison picks the larger factor.
  if (pixelsW * contentH >= pixelsH * contentW) {
    a.scale = pixelsW / contentW;
    a.h = pixelsH * contentW / pixelsW;
    // Built from the products, not as contentH minus a.h, so a matching aspect crops exactly 0.
    a.cropH = (contentH * pixelsW - pixelsH * contentW) / pixelsW;
  } else {
    a.scale = pixelsH / contentH;
    a.w = pixelsW * contentH / pixelsH;
    a.cropW = (contentW * pixelsH - pixelsW * contentH) / pixelsH;
  }
  return a;
}

Metrics computeMetrics(int pixelsW, int pixelsH, const ContentConfig& content) {
  Metrics m;
  m.pixelsW = pixelsW;
  m.pixelsH = pixelsH;
  m.contentW = content.width;
  m.contentH = content.height;
  VisibleArea a = visibleArea(pixelsW, pixelsH, content.width, content.height);
  m.scale = a.scale;
  m.viewableW = a.w;
  m.viewableH = a.h;
  m.offsetW = a.cropW;
  m.offsetH = a.cropH;
  m.top = a.cropH / 2;
  std::size_t v = variantFor(m.scale, content);
  if (v < content.imageSuffixes.size())
    m.imageSuffix = content.imageSuffixes[v].suffix;
  return m;
}

// Returns the first entry whose fromScale is reached, so entries must run from largest to
// smallest; the list's size means none fits.
std::size_t variantFor(double pixelsPerUnit, const ContentConfig& content) {
  // A hair of tolerance so 768 x 512 (exactly 1.6) is not lost to rounding.
  const double eps = 1e-9;
  std::size_t i = 0;
  while (i < content.imageSuffixes.size() &&
         pixelsPerUnit + eps < content.imageSuffixes[i].fromScale)
    ++i;
  return i;
}

ContentView ContentView::fill(double pixelsW, double pixelsH, double contentW, double contentH) {
  VisibleArea a = visibleArea(pixelsW, pixelsH, contentW, contentH);
  return {a.scale, -a.cropW / 2 * a.scale, -a.cropH / 2 * a.scale};
}

ContentView ContentView::framed(double pixelsW, double pixelsH, const Metrics& m) {
  if (m.pixelsW <= 0 || m.pixelsH <= 0 || pixelsW <= 0 || pixelsH <= 0)
    return fill(pixelsW, pixelsH, m.contentW, m.contentH);
  ContentView start = fill(m.pixelsW, m.pixelsH, m.contentW, m.contentH);
  // Same size: k is exactly 1 and the view exactly the start-up one.
  double k = std::min(pixelsW / m.pixelsW, pixelsH / m.pixelsH);
  // Started at 640 x 1200 with offsetX -80, a 1280 x 1200 window has k 1 and bars of 320, so
  // offsetX becomes 240.
  return {start.scale * k, (pixelsW - m.pixelsW * k) / 2 + start.offsetX * k,
          (pixelsH - m.pixelsH * k) / 2 + start.offsetY * k};
}

} // namespace engine
