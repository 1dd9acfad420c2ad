/*
 * Plays loaded sounds on numbered channels and tracks their ends and volume fades by time, leaving
 * the mixing to a backend. load stores a sound under a handle, play ties the handle to a channel
 * and works out its end time, and update advances fades and marks finished channels idle. The
 * backend is not asked whether a sound has ended, so a channel counts as playing until update is
 * called with a late enough time. nextBoundary tells when such a time comes next.
 */
#include "engine/audio.h"

#include "engine/format.h"
#include "engine/log.h"

#include <algorithm>
#include <vector>

namespace engine {

Audio::~Audio() {
  sounds_.forEach([&](SoundHandle, Sound& s) { backend_.audioFree(s.backendId); });
}

SoundHandle Audio::load(const std::string& file, bool stream) {
  std::string path = resolve_ ? resolve_(file) : file;
  int id = backend_.audioLoad(path, stream);
  // Keeps the name as requested, not the resolved path, so the log and fileOf show the former.
  return sounds_.insert(Sound{file, id, stream, backend_.audioDuration(id)});
}

bool Audio::playing(int channel) const {
  return valid(channel) && bool(channels_[channel].sound);
}

double Audio::volume(int channel) const {
  return valid(channel) ? channels_[channel].volume : 0;
}

SoundHandle Audio::playingOn(int channel) const {
  return valid(channel) ? channels_[channel].sound : SoundHandle{};
}

const std::string* Audio::fileOf(SoundHandle s) {
  Sound* snd = sounds_.get(s);
  return snd ? &snd->file : nullptr;
}

int Audio::play(SoundHandle s, int channel, int loops) {
  const TimeMs now = now_();
  Sound* snd = sounds_.get(s);
  if (!snd)
    return 0;
  // The loop ends once channel is set, which makes the lowest idle one win; with all 32 busy, it
  // stays 0.
  if (channel == 0) {
    for (int c = 1; c <= kChannels && channel == 0; ++c)
      if (!channels_[c].sound)
        channel = c;
    if (channel == 0)
      return 0;
  }
  if (!valid(channel))
    return 0;
  Channel& ch = channels_[channel];
  if (ch.sound)
    backend_.audioStop(channel);
  ch.sound = s;
  // loops counts the repeats after the first pass: 400 ms started at 1000 with loops 2 ends at
  // 1000 + 400 * 3 = 2200.
  ch.endsAt = loops < 0 ? -1 : now + snd->duration * (loops + 1);
  // The volume belongs to the channel and outlasts its sounds: after setVolume to 0.3, the next
  // sound there starts at 0.3.
  backend_.audioVolume(channel, ch.volume);
  backend_.audioPlay(snd->backendId, channel, loops);
  log_.event("audio.play " + std::to_string(channel) + " " + snd->file);
  return channel;
}

// Does no range check, so callers must pass 1 to 32.
void Audio::halt(int channel) {
  Channel& ch = channels_[channel];
  if (ch.sound)
    backend_.audioStop(channel);
  ch.sound = {};
}

void Audio::stop(int channel) {
  if (!valid(channel))
    return;
  log_.event("audio.stop " + std::to_string(channel));
  halt(channel);
}

void Audio::setVolume(int channel, double v) {
  if (!valid(channel))
    return;
  v = std::clamp(v, 0.0, 1.0);
  Channel& ch = channels_[channel];
  // A fade left running would overwrite the new volume at the next update.
  ch.fading = false;
  ch.volume = v;
  backend_.audioVolume(channel, v);
  log_.event("audio.volume " + std::to_string(channel) + " " + fmtNum(v));
}

void Audio::fade(int channel, double to, TimeMs ms) {
  const TimeMs now = now_();
  if (!valid(channel))
    return;
  Channel& ch = channels_[channel];
  ch.fading = true;
  // Starting from the present volume lets a new fade take over from a running one without a jump.
  ch.fadeFrom = ch.volume;
  ch.fadeTo = std::clamp(to, 0.0, 1.0);
  ch.fadeStart = now;
  ch.fadeMs = ms;
  log_.event("audio.fade " + std::to_string(channel) + " " + fmtNum(to) + " " + std::to_string(ms));
  // Applies the first step now; with ms of 0 the fade is already complete on return.
  update(now);
}

void Audio::dispose(SoundHandle s) {
  Sound* snd = sounds_.get(s);
  if (!snd)
    return;
  // A sound is never freed under a channel that still plays it.
  for (int c = 1; c <= kChannels; ++c)
    if (channels_[c].sound == s)
      halt(c);
  // The map entry goes last, because snd points into it and is still read here and for the free.
  log_.event("audio.dispose " + snd->file);
  backend_.audioFree(snd->backendId);
  sounds_.erase(s);
}

std::optional<TimeMs> Audio::nextBoundary(TimeMs now) const {
  std::optional<TimeMs> best;
  auto consider = [&](TimeMs t) {
    // A time already past is reported as now, never earlier.
    t = std::max(t, now);
    if (!best || t < *best)
      best = t;
  };
  for (int c = 1; c <= kChannels; ++c) {
    const Channel& ch = channels_[c];
    if (ch.sound && ch.endsAt >= 0)
      consider(ch.endsAt);
    if (ch.fading)
      consider(ch.fadeStart + ch.fadeMs);
  }
  return best;
}

bool Audio::fading() const {
  return std::any_of(channels_.begin(), channels_.end(), [](const Channel& c) { return c.fading; });
}

void Audio::update(TimeMs now) {
  for (int c = 1; c <= kChannels; ++c) {
    Channel& ch = channels_[c];
    if (ch.fading) {
      // A length of 0 counts as finished and avoids the division. Fading from 1 to 0 over 500 ms,
      // 125 ms in gives k = 0.25 and volume 0.75.
      double k = ch.fadeMs <= 0 ? 1.0 : double(now - ch.fadeStart) / double(ch.fadeMs);
      k = std::clamp(k, 0.0, 1.0);
      ch.volume = ch.fadeFrom + (ch.fadeTo - ch.fadeFrom) * k;
      backend_.audioVolume(c, ch.volume);
      if (k >= 1)
        ch.fading = false;
    }
    // Looping sounds have endsAt -1 and are passed over; only stop, dispose or another play ends
    // them.
    if (ch.sound && ch.endsAt >= 0 && now >= ch.endsAt) {
      ch.sound = {};
      log_.event("audio.end " + std::to_string(c));
    }
  }
}

} // namespace engine
