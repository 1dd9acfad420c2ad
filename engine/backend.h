#pragma once
#include "engine/types.h"

#include <string>

namespace engine {

struct TextSize {
  double w = 0, h = 0;
};

// What a platform must supply. The engine keeps the model (channels, clock,
// display list) and logs; a backend only carries it out.
class Backend {
public:
  virtual ~Backend() = default;

  // Audio. `path` is resolved under the assets root; ids are the backend's own.
  // A missing or undecodable file still gets an id: it plays silence.
  virtual int audioLoad(const std::string& path, bool stream) = 0;
  virtual TimeMs audioDuration(int id) = 0;
  virtual void audioPlay(int id, int channel, int loops) = 0;
  virtual void audioStop(int channel) = 0;
  virtual void audioVolume(int channel, double volume) = 0;
  virtual void audioFree(int id) = 0;

  // Size of a text in content units, for hit tests and layout.
  virtual TextSize measureText(const std::string& font, double size, const std::string& text,
                               double wrapWidth) = 0;

  // Only addresses the engine has already checked reach these.
  virtual void openUrl(const std::string& url) = 0;
  virtual void showStorePage(const std::string& id, const std::string& store) = 0;
};

} // namespace engine
