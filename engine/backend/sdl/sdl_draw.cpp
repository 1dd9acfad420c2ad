#include "engine/backend/sdl/sdl_draw.h"

#include "engine/backend/sdl/sdl_assets.h"
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

namespace engine::sdl {

namespace {

// How long, in engine time, a texture may go undrawn before it is let go.
// Engine time rather than frames drawn: a still window draws no frames and a
// scripted run only its screenshots, yet both keep the same bounded set.
constexpr TimeMs kTextKeepMs = 5000;
constexpr TimeMs kImageKeepMs = 30000;
constexpr TimeMs kEvictEveryMs = 1000;
constexpr size_t kMeasuredMax = 4096;
const char* const kLabelFont = "DejaVuSans";

Uint8 byte(double v) {
  return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

SDL_Color sdlColor(Color c, double alpha) {
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

// Alpha is left out because text is rendered opaque and faded when drawn, so a fading text keeps
// one cached texture instead of making one per step.
uint32_t packRgb(Color c) {
  return uint32_t(byte(c.r)) << 16 | uint32_t(byte(c.g)) << 8 | uint32_t(byte(c.b));
}

int wrappedAlign(TextAlign a) {
  switch (a) {
  case TextAlign::Left:
    return TTF_WRAPPED_ALIGN_LEFT;
  case TextAlign::Right:
    return TTF_WRAPPED_ALIGN_RIGHT;
  case TextAlign::Center:
    break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// A newline needs the wrapped renderer even without a wrap width, as the plain one draws a single
// line; a width of 0 there breaks at newlines alone.
bool multiLine(const std::string& s, int wrapPixels) {
  return wrapPixels > 0 || s.find('\n') != std::string::npos;
}

SDL_Surface* renderText(TTF_Font* font, const std::string& s, int wrapPixels, SDL_Color color,
                        TextAlign align) {
  if (s.empty())
    return nullptr;
  if (multiLine(s, wrapPixels)) {
    // Alignment is state of the font, which other texts share through the font cache, so it is set
    // again before each wrapped rendering.
    TTF_SetFontWrappedAlign(font, wrappedAlign(align));
    return TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), color, Uint32(wrapPixels));
  }
  return TTF_RenderUTF8_Blended(font, s.c_str(), color);
}

} // namespace

Drawer::Drawer(SDL_Renderer* renderer, Fonts& fonts, bool recordDrawn)
    : renderer_(renderer), fonts_(fonts), recordDrawn_(recordDrawn) {}

Drawer::~Drawer() {
  for (auto& [file, t] : images_)
    if (t.tex)
      SDL_DestroyTexture(t.tex);
  for (auto& [key, t] : texts_)
    if (t.tex)
      SDL_DestroyTexture(t.tex);
}

void Drawer::frame(Engine& engine, int pixelsW, int pixelsH) {
  now_ = engine.now();
  view_ = ContentView::framed(pixelsW, pixelsH, engine.metrics());
  drawn_.clear();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_); // the bars' colour; a clear ignores the clip
  clip_ = {0, 0, pixelsW, pixelsH};
  clipToContent(engine.metrics());
  SDL_RenderSetClipRect(renderer_, &clip_);
  for (auto& view : engine.stage())
    draw(engine, *view, Transform{});
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (now_ - lastEvict_ >= kEvictEveryMs) {
    lastEvict_ = now_;
    evict();
  }
}

// Edges keep the object's own sense, so a negative scale gives left > right. With x 100, anchorX
// 0.5, width 40 and sx -1, left is 120 and right is 80 in content units; drawTexture reads that
// swap as a mirror.
Drawer::Box Drawer::box(const DisplayObject& o, const Transform& t, double w, double h) const {
  double left = t.x - o.anchorX * w * t.sx, top = t.y - o.anchorY * h * t.sy;
  return {view_.toPixelX(left), view_.toPixelY(top), view_.toPixelX(left + w * t.sx),
          view_.toPixelY(top + h * t.sy)};
}

// What the start-up screen showed, as the window frames it now; the rest are
// bars, where nothing is drawn. Only whole pixels of it are drawn: a pixel the
// fitted area's edge cuts is bar, since the renderer's own rounding of a
// fractional edge would leave it partly drawn. The tolerance keeps an edge
// on a whole pixel from losing that pixel to rounding.
void Drawer::clipToContent(const Metrics& m) {
  const double eps = 1e-6, left = m.offsetW / 2, top = m.top;
  int l = std::max(clip_.x, int(std::ceil(view_.toPixelX(left) - eps)));
  int t = std::max(clip_.y, int(std::ceil(view_.toPixelY(top) - eps)));
  int r = std::min(clip_.x + clip_.w, int(std::floor(view_.toPixelX(left + m.viewableW) + eps)));
  int b = std::min(clip_.y + clip_.h, int(std::floor(view_.toPixelY(top + m.viewableH) + eps)));
  clip_ = {l, t, std::max(0, r - l), std::max(0, b - t)};
}

bool Drawer::outsideClip(const Box& b) const {
  return std::max(b.left, b.right) < clip_.x || std::min(b.left, b.right) > clip_.x + clip_.w ||
         std::max(b.top, b.bottom) < clip_.y || std::min(b.top, b.bottom) > clip_.y + clip_.h;
}

void Drawer::draw(Engine& engine, const DisplayObject& o, const Transform& p) {
  if (!o.visible)
    return;
  Transform t{p.x + o.x * p.sx, p.y + o.y * p.sy, p.sx * o.xScale, p.sy * o.yScale,
              p.alpha * std::clamp(o.alpha, 0.0, 1.0)};
  if (t.alpha <= 0)
    return;

  switch (o.kind) {
  case Kind::Group:
    break;
  case Kind::Image: {
    Box b = box(o, t, o.width, o.height);
    if (o.width > 0 && o.height > 0 && !outsideClip(b)) {
      // The variant follows the window's pixels per unit, not the object's
      // own scale: transitions scale objects continuously, and a file chosen
      // by it would be swapped (and decoded) mid-animation; an object shown
      // smaller only gets a finer picture than it needs.
      const std::string file = engine.resolveImage(o.src, view_.scale);
      const Texture& tex = image(engine, file);
      if (recordDrawn_)
        drawn_.push_back({o.src, file, tex.w, tex.h, o.width, o.height});
      if (tex.tex)
        drawTexture(tex, nullptr, b, t.alpha);
      else
        placeholder(o.src, b, t.alpha);
    }
    break;
  }
  case Kind::Rect:
    fillRect(box(o, t, o.width, o.height), o.fill, t.alpha);
    break;
  case Kind::RoundRect:
    fillRoundRect(box(o, t, o.width, o.height),
                  o.cornerRadius * view_.scale * std::min(std::abs(t.sx), std::abs(t.sy)), o.fill,
                  t.alpha);
    break;
  case Kind::Gradient:
    fillGradient(box(o, t, o.width, o.height), o.fill, o.fill2, t.alpha);
    break;
  case Kind::Text:
    drawText(o, t);
    break;
  }
  for (auto& c : o.children())
    draw(engine, *c, t);
}

// The destination gets a positive size, and swapped edges become flip flags instead. A null cell
// draws the whole texture.
void Drawer::drawTexture(const Texture& t, const SDL_Rect* cell, const Box& b, double alpha) {
  SDL_FRect dst{float(std::min(b.left, b.right)), float(std::min(b.top, b.bottom)),
                float(std::abs(b.right - b.left)), float(std::abs(b.bottom - b.top))};
  int flip =
      (b.right < b.left ? SDL_FLIP_HORIZONTAL : 0) | (b.bottom < b.top ? SDL_FLIP_VERTICAL : 0);
  // The alpha modulation stays on the texture between draws, and one texture may serve several
  // objects, so it is set at each draw.
  SDL_SetTextureAlphaMod(t.tex, byte(alpha));
  SDL_RenderCopyExF(renderer_, t.tex, cell, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

void Drawer::fillRect(const Box& b, Color c, double alpha) {
  SDL_Color col = sdlColor(c, alpha);
  if (col.a == 0)
    return;
  SDL_FRect r{float(std::min(b.left, b.right)), float(std::min(b.top, b.bottom)),
              float(std::abs(b.right - b.left)), float(std::abs(b.bottom - b.top))};
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  SDL_RenderFillRectF(renderer_, &r);
}

void Drawer::fillRoundRect(const Box& b, double radius, Color c, double alpha) {
  double l = std::min(b.left, b.right), r = std::max(b.left, b.right);
  double t = std::min(b.top, b.bottom), bt = std::max(b.top, b.bottom);
  // Half the shorter side is the most a corner can take: a 100 by 20 box asked for radius 30 gets
  // 10, which makes its ends half circles.
  radius = std::min(radius, std::min(r - l, bt - t) / 2);
  if (radius < 0.5)
    return fillRect(b, c, alpha);
  SDL_Color col = sdlColor(c, alpha);
  if (col.a == 0)
    return;
  // A fan from the centre round four quarter circles.
  const int steps = std::clamp(int(radius / 2) + 3, 4, 16);
  const double pi = 3.14159265358979323846;
  // Corners run top right, bottom right, bottom left, top left. With y pointing down, this matches
  // the rising angle below, so the outline goes round once without crossing itself.
  const double cx[4] = {r - radius, r - radius, l + radius, l + radius};
  const double cy[4] = {t + radius, bt - radius, bt - radius, t + radius};
  std::vector<SDL_Vertex> v;
  v.push_back({{float((l + r) / 2), float((t + bt) / 2)}, col, {0, 0}});
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= steps; ++i) {
      double a = (corner - 1 + double(i) / steps) * pi / 2; // -90..0, 0..90, ...
      v.push_back(
          {{float(cx[corner] + radius * std::cos(a)), float(cy[corner] + radius * std::sin(a))},
           col,
           {0, 0}});
    }
  std::vector<int> idx;
  int ring = int(v.size()) - 1;
  for (int i = 0; i < ring; ++i) {
    idx.push_back(0);
    idx.push_back(1 + i);
    // The remainder joins the last outline point back to the first. Radius 10 gives 8 steps, so 9
    // points a corner, 36 on the outline and 36 triangles, all sharing the centre at index 0.
    idx.push_back(1 + (i + 1) % ring);
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void Drawer::fillGradient(const Box& b, Color top, Color bottom, double alpha) {
  SDL_Color a = sdlColor(top, alpha), z = sdlColor(bottom, alpha);
  // b.top is the object's own top even when mirrored upside down.
  SDL_Vertex v[4] = {{{float(b.left), float(b.top)}, a, {0, 0}},
                     {{float(b.right), float(b.top)}, a, {0, 0}},
                     {{float(b.right), float(b.bottom)}, z, {0, 0}},
                     {{float(b.left), float(b.bottom)}, z, {0, 0}}};
  // Two triangles share the diagonal from corner 0 to corner 2; the renderer blends the corner
  // colours between them.
  int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Drawer::placeholder(const std::string& file, const Box& b, double alpha) {
  fillRect(b, Color{0.93, 0.93, 0.93, 1}, alpha);
  double l = std::min(b.left, b.right), r = std::max(b.left, b.right);
  double t = std::min(b.top, b.bottom), bt = std::max(b.top, b.bottom);
  SDL_Color edge = sdlColor(Color{0.55, 0.55, 0.55, 1}, alpha);
  SDL_SetRenderDrawColor(renderer_, edge.r, edge.g, edge.b, edge.a);
  SDL_FRect border{float(l), float(t), float(r - l), float(bt - t)};
  SDL_RenderDrawRectF(renderer_, &border);

  // The file's own name, fitted inside.
  std::string label = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
  int wrap = int(r - l) - 6;
  // The label is 11 content units high, or a quarter of the box if that is less; boxes too small
  // for a legible name keep just the grey fill and border.
  int pixels = int(std::min(11 * view_.scale, (bt - t) / 4));
  if (wrap < 16 || pixels < 6)
    return;
  const Texture* tex =
      text(kLabelFont, pixels, label, wrap, Color{0.35, 0.35, 0.35, 1}, TextAlign::Center);
  if (!tex)
    return;
  // Shrinks the label to leave 2 pixels on each side, and the 1.0 keeps a small one from being
  // enlarged.
  double k = std::min({1.0, (r - l - 4) / tex->w, (bt - t - 4) / tex->h});
  double w = tex->w * k, h = tex->h * k;
  double x = std::round((l + r - w) / 2), y = std::round((t + bt - h) / 2);
  drawTexture(*tex, nullptr, Box{x, y, x + w, y + h}, alpha);
}

void Drawer::drawText(const DisplayObject& o, const Transform& t) {
  // Rendered at the pixel size it shows at, so it stays crisp.
  double k = view_.scale * std::abs(t.sy);
  int pixels = int(std::lround(o.fontSize * k));
  if (pixels < 1 || t.sx == 0)
    return;
  int wrap = o.textWidth > 0 ? std::max(1, int(std::lround(o.textWidth * k))) : 0;
  const Texture* tex = text(o.font, pixels, o.text, wrap, o.fill, o.align);
  if (!tex)
    return;
  double tw = tex->w / k, th = tex->h / k; // in the text's own units
  double boxW = o.textWidth > 0 ? o.textWidth : tw;
  double inset = 0;
  if (o.textWidth > 0)
    inset = o.align == TextAlign::Left    ? 0
            : o.align == TextAlign::Right ? boxW - tw
                                          : (boxW - tw) / 2;
  // A text given a box height starts at the box's top; lines past its foot are cut.
  double boxH = o.height > 0 ? o.height : th;
  double shownH = std::min(th, boxH);
  SDL_Rect cut{0, 0, tex->w, std::max(1, int(std::lround(shownH * k)))};
  double left = t.x - o.anchorX * boxW * t.sx + inset * t.sx, top = t.y - o.anchorY * boxH * t.sy;
  Box b{view_.toPixelX(left), view_.toPixelY(top), view_.toPixelX(left + tw * t.sx),
        view_.toPixelY(top + shownH * t.sy)};
  if (outsideClip(b))
    return;
  // Whole pixels keep the glyphs sharp.
  double dx = std::round(b.left) - b.left, dy = std::round(b.top) - b.top;
  drawTexture(*tex, o.height > 0 ? &cut : nullptr,
              Box{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy},
              t.alpha * std::clamp(o.fill.a, 0.0, 1.0));
}

// The engine remembers what the disk holds, so neither the choice of `file`
// nor this asks it again. Missing images are reported by the engine.
Drawer::Texture& Drawer::image(Engine& engine, const std::string& file) {
  auto it = images_.find(file);
  if (it == images_.end()) {
    Texture t;
    auto path = engine.assetsRoot() / file;
    if (engine.assetExists(file)) {
      std::string problem;
      if (SDL_Surface* picture = loadPicture(path.string(), problem)) {
        t.tex = SDL_CreateTextureFromSurface(renderer_, picture);
        if (!t.tex)
          problem = unusable(path.string(), SDL_GetError());
        SDL_FreeSurface(picture);
      }
      if (!t.tex && reported_.insert(file).second)
        std::cerr << problem << "\n";
    }
    if (t.tex) {
      SDL_QueryTexture(t.tex, nullptr, nullptr, &t.w, &t.h);
      SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    it = images_.emplace(file, t).first;
  }
  it->second.lastUsed = now_;
  return it->second;
}

const Drawer::Texture* Drawer::text(const std::string& font, int pixels, const std::string& s,
                                    int wrapPixels, Color color, TextAlign align) {
  if (s.empty())
    return nullptr;
  if (!multiLine(s, wrapPixels))
    align = TextAlign::Left; // one line: alignment changes nothing drawn
  // The key holds what changes the rendered pixels. Position and alpha stay out, so moving or
  // fading a text reuses its texture, while a change of scale that alters the pixel size renders a
  // new one.
  TextKey key{font, pixels, s, wrapPixels, packRgb(color), int(align)};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Texture t;
    if (TTF_Font* f = fonts_.get(font, pixels)) {
      SDL_Surface* surface = renderText(f, s, wrapPixels, sdlColor(color, 1), align);
      if (surface) {
        t.tex = SDL_CreateTextureFromSurface(renderer_, surface);
        t.w = surface->w;
        t.h = surface->h;
        SDL_FreeSurface(surface);
        if (t.tex)
          SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
      }
    }
    it = texts_.emplace(key, t).first;
  }
  it->second.lastUsed = now_;
  // Failures are cached too, and the null result tells callers to draw nothing.
  return it->second.tex ? &it->second : nullptr;
}

// Measures at the rounded pixel size the current view would render, then converts back: size 20 at
// scale 1.28 is measured at 26 pixels and divided by 1.28. The scale is part of the key, so a
// resized window does not get old results.
TextSize Drawer::measure(const std::string& font, double size, const std::string& s,
                         double wrapWidth) {
  const double k = view_.scale;
  auto key = std::make_tuple(font, size, s, wrapWidth, k);
  auto it = measured_.find(key);
  if (it != measured_.end())
    return it->second;
  // Entries carry no time of use, so a full cache is emptied whole and refills as texts are
  // measured again.
  if (measured_.size() >= kMeasuredMax)
    measured_.clear();

  int pixels = std::max(1, int(std::lround(size * k)));
  int wrap = wrapWidth > 0 ? std::max(1, int(std::lround(wrapWidth * k))) : 0;
  // A wrapped text reports the full wrap width, however short its lines; without a font the height
  // stays 0.
  TextSize out{wrapWidth > 0 ? wrapWidth : 0, 0};
  if (TTF_Font* f = fonts_.get(font, pixels)) {
    // An empty text keeps these values: no width, but the height of one line.
    int w = 0, h = TTF_FontHeight(f);
    if (multiLine(s, wrap)) {
      if (SDL_Surface* surface =
              renderText(f, s, wrap, SDL_Color{255, 255, 255, 255}, TextAlign::Left)) {
        w = surface->w;
        h = surface->h;
        SDL_FreeSurface(surface);
      }
    } else if (!s.empty()) {
      TTF_SizeUTF8(f, s.c_str(), &w, &h);
    }
    if (wrapWidth <= 0)
      out.w = w / k;
    out.h = h / k;
  }
  measured_.emplace(key, out);
  return out;
}

// Lets go of the textures of `cache` that no frame has drawn for `keepMs`.
template <typename Cache> static void forgetUnused(Cache& cache, TimeMs now, TimeMs keepMs) {
  std::erase_if(cache, [&](const auto& entry) {
    const auto& t = entry.second;
    if (now - t.lastUsed <= keepMs)
      return false;
    if (t.tex)
      SDL_DestroyTexture(t.tex);
    return true;
  });
}

// Both caches are aged against the same frame time, with images kept longer than texts.
void Drawer::evict() {
  forgetUnused(texts_, now_, kTextKeepMs);
  forgetUnused(images_, now_, kImageKeepMs);
}

} // namespace engine::sdl
