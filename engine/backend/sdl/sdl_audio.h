#pragma once
#include "engine/audio.h"
#include "engine/types.h"

#include <SDL_mixer.h>

#include <array>
#include <map>
#include <set>
#include <string>

namespace engine::sdl {

// SDL_mixer behind the engine's numbered channels (engine 1..kChannels are
// mixer 0..kChannels-1). SDL_mixer plays one stream at a time as its music, so a stream
// played on channel N becomes the music and channel N's stop and volume then
// steer the music. Without any audio device every call is a silent no-op.
class Mixer {
public:
  Mixer() { volumes_.fill(1.0); }
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the sound card, else SDL's dummy driver, else nothing at all, in
  // two steps with the window's creation between them: giving up on a sound
  // card waits for SDL's device-watch thread to wake, and that wait then
  // passes while the window is made instead of after it.
  void tryDevice();
  void fallBack();

  int load(const std::string& path, bool stream);
  TimeMs duration(int id) const;
  void play(int id, int channel, int loops);
  void stop(int channel);
  void volume(int channel, double v);
  void free(int id);

private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr; // both null: a file that plays silence
    TimeMs ms = 0;
  };
  static bool validChannel(int c) { return c >= 1 && c <= kChannels; }
  void haltMusic();

  bool audioUp_ = false; // the audio subsystem is initialised
  bool open_ = false;
  std::map<int, Sound> sounds_;
  std::set<std::string> reported_; // files that cannot be used, already reported
  int nextId_ = 1;
  int musicChannel_ = 0;                      // engine channel the music plays on, 0 when none
  Mix_Music* musicOn_ = nullptr;              // the stream given to the music last
  std::array<double, kChannels + 1> volumes_; // by engine channel
};

} // namespace engine::sdl
