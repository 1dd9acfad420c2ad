#pragma once
#include "engine/backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_fonts.h"
#include "engine/backend/sdl/sdl_helpers.h"
#include "engine/content_view.h"
#include "engine/display.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::sdl {

// Draws the engine's display list with one renderer. Image textures are kept
// by file and rendered texts by what makes them look different, so a frame
// that shows nothing new loads and renders nothing; what no frame has used
// for a while of engine time is let go, so after a resize the variant no
// longer drawn goes the same way.
class Drawer {
public:
  Drawer(SDL_Renderer* renderer, Fonts& fonts, bool recordDrawn = false);
  ~Drawer();
  Drawer(const Drawer&) = delete;
  Drawer& operator=(const Drawer&) = delete;

  // The whole stage onto the current render target of the given pixel size.
  void frame(Engine& engine, int pixelsW, int pixelsH);
  // Size of a text in content units, at the scale of the last frame drawn.
  TextSize measure(const std::string& font, double size, const std::string& text, double wrapWidth);
  void setView(const ContentView& v) { view_ = v; }
  const std::vector<SdlBackend::DrawnImage>& drawnImages() const { return drawn_; }

private:
  struct Transform {
    double x = 0, y = 0, sx = 1, sy = 1, alpha = 1;
  };
  // A box in pixels; right < left or bottom < top when mirrored.
  struct Box {
    double left, top, right, bottom;
  };
  struct Texture {
    SDL_Texture* tex = nullptr; // null: the file is missing or undecodable
    int w = 0, h = 0;
    TimeMs lastUsed = 0; // engine time of the last frame that drew it
  };
  using TextKey = std::tuple<std::string, int, std::string, int, uint32_t, int>;

  void draw(Engine& engine, const DisplayObject& o, const Transform& parent);
  Box box(const DisplayObject& o, const Transform& t, double w, double h) const;
  bool outsideClip(const Box& b) const;
  void clipToContent(const Metrics& m);
  void drawTexture(const Texture& t, const SDL_Rect* cell, const Box& b, double alpha);
  void fillRect(const Box& b, Color c, double alpha);
  void fillRoundRect(const Box& b, double radius, Color c, double alpha);
  void fillGradient(const Box& b, Color top, Color bottom, double alpha);
  void placeholder(const std::string& file, const Box& b, double alpha);
  void drawText(const DisplayObject& o, const Transform& t);

  Texture& image(Engine& engine, const std::string& file);
  const Texture* text(const std::string& font, int pixels, const std::string& s, int wrapPixels,
                      Color color, TextAlign align);
  void evict();

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  ContentView view_;
  SDL_Rect clip_{0, 0, 0, 0}; // the pixels of the fitted content area
  TimeMs now_ = 0;            // engine time of the frame being drawn
  TimeMs lastEvict_ = 0;
  std::map<std::string, Texture> images_;
  std::map<TextKey, Texture> texts_;
  std::map<std::tuple<std::string, double, std::string, double, double>, TextSize> measured_;
  std::set<std::string> reported_;
  bool recordDrawn_;
  std::vector<SdlBackend::DrawnImage> drawn_; // by the last frame, when recorded
};

} // namespace engine::sdl
