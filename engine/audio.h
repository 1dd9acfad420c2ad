#pragma once
#include "engine/backend.h"
#include "engine/slot_map.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Log;

constexpr int kChannels = 32;

// 32 numbered channels over the backend's mixer. A play on a busy channel
// stops what it plays; "any free channel" is the lowest one not playing.
// A disposed handle plays nothing and never crashes.
class Audio {
public:
  Audio(Backend& backend, Log& log, std::function<TimeMs()> now)
      : backend_(backend), log_(log), now_(std::move(now)) {}
  ~Audio();

  void setAssetsResolver(std::function<std::string(const std::string&)> r) {
    resolve_ = std::move(r);
  }

  SoundHandle loadSound(const std::string& file) { return load(file, false); }
  SoundHandle loadStream(const std::string& file) { return load(file, true); }
  // channel 0 asks for any free channel. Returns the channel used, or 0 when
  // nothing plays (disposed handle, no free channel).
  int play(SoundHandle s, int channel, int loops = 0);
  void stop(int channel);
  void setVolume(int channel, double v);
  void fade(int channel, double to, TimeMs ms);
  void dispose(SoundHandle s);

  bool isLoaded(SoundHandle s) { return sounds_.get(s) != nullptr; }
  bool playing(int channel) const;
  double volume(int channel) const;
  // What a channel plays now (null handle when idle).
  SoundHandle playingOn(int channel) const;
  const std::string* fileOf(SoundHandle s);

  std::optional<TimeMs> nextBoundary(TimeMs now) const;
  // True while a channel's volume fades: it changes with every sample.
  bool fading() const;
  void update(TimeMs now);

private:
  struct Sound {
    std::string file;
    int backendId;
    bool stream;
    TimeMs duration;
  };
  struct Channel {
    SoundHandle sound;
    TimeMs endsAt = 0; // < 0 when looping forever
    double volume = 1;
    bool fading = false;
    double fadeFrom = 0, fadeTo = 0;
    TimeMs fadeStart = 0, fadeMs = 0;
  };
  SoundHandle load(const std::string& file, bool stream);
  bool valid(int channel) const { return channel >= 1 && channel <= kChannels; }
  void halt(int channel);

  Backend& backend_;
  Log& log_;
  std::function<TimeMs()> now_;
  std::function<std::string(const std::string&)> resolve_;
  SlotMap<Sound, SoundHandle> sounds_;
  std::array<Channel, kChannels + 1> channels_{};
};

} // namespace engine
