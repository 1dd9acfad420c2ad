#pragma once
#include "engine/backend.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// The desktop backend on SDL2: window, renderer, mixer, fonts, mouse as touch.
// SDL headers stay inside the .cpp files.
class SdlBackend : public Backend {
public:
  struct Options {
    int windowW = 960, windowH = 640;
    bool offscreen = false;  // scripted runs: no window on screen, frames on demand
    bool fullscreen = false; // desktop fullscreen from the start
    std::filesystem::path assets;
    std::string title;              // the window's, as the task bar shows it
    bool recordDrawnImages = false; // tests: keep what each frame drew (drawnImages)
  };

  SdlBackend();
  ~SdlBackend() override;

  // False (with a reason on stderr) when SDL cannot start at all.
  bool init(const Options& opt);
  // Where the windowed loop reads the time and waits for input. Left empty,
  // SDL's clock and event queue; tests give a virtual clock whose wait moves
  // time on and posts the events due by then.
  struct Clock {
    std::function<TimeMs()> now;                // engine time in ms; never goes back
    std::function<void(TimeMs timeoutMs)> wait; // until an event is queued, at most that long
  };
  // The windowed game until the window is closed. A frame is drawn only when
  // it would differ from the one on screen; while something moves, at the
  // engine's frame rate; in between the loop sleeps until the next input or
  // the engine's next due instant.
  int run(Engine& engine, Clock clock = {});
  // Frames presented by run so far.
  int presents() const;
  // Draws the current frame and writes it as a PNG.
  bool screenshot(Engine& engine, const std::string& file);

  // The window as scripts and tests drive it, through the event handling of
  // the windowed game. A resize as a window manager makes it; false when the
  // window did not take the size.
  bool resizeWindow(Engine& engine, int w, int h);
  // A key pressed and released, by name ("F11", "alt+return", "ctrl+q"); false
  // for a name no key has. `quit` is set when the press ends the run.
  bool pressKey(Engine& engine, const std::string& name, bool& quit);
  bool fullscreen() const;

  // An image the last frame drew: the name the screen gave, the file the
  // drawer chose for it, that file's size in pixels (0 when it could not be
  // read) and the object's size in content units, before any scale. Kept
  // only with Options::recordDrawnImages, so drawing pays nothing for it.
  struct DrawnImage {
    std::string src, file;
    int pixelsW = 0, pixelsH = 0;
    double w = 0, h = 0;
  };
  const std::vector<DrawnImage>& drawnImages() const;

  int audioLoad(const std::string& path, bool stream) override;
  TimeMs audioDuration(int id) override;
  void audioPlay(int id, int channel, int loops) override;
  void audioStop(int channel) override;
  void audioVolume(int channel, double volume) override;
  void audioFree(int id) override;
  TextSize measureText(const std::string& font, double size, const std::string& text,
                       double wrapWidth) override;
  void openUrl(const std::string& url) override;
  void showStorePage(const std::string& id, const std::string& store) override;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
