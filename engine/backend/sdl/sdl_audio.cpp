#include "engine/backend/sdl/sdl_audio.h"

#include "engine/asset_limits.h"
#include "engine/backend/sdl/mixer_period.h"
#include "engine/backend/sdl/sdl_assets.h"
#include "engine/backend/sdl/sdl_helpers.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

namespace engine::sdl {

namespace {

bool openMixer() {
  return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, QUIZ_MIXER_FRAMES) == 0;
}

// Whether ALSA can open its default playback device. Asked of ALSA itself,
// so its own configuration decides, before SDL tries: SDL's ALSA driver
// starts a device-watch thread that, once given up on, takes up to 100 ms
// to stop, and a machine without a sound card would pay that at every start.
bool alsaCanPlay() {
  void* lib = SDL_LoadObject("libasound.so.2");
  if (!lib)
    return false;
  using Open = int (*)(void**, const char*, int, int);
  using Close = int (*)(void*);
  auto open = reinterpret_cast<Open>(SDL_LoadFunction(lib, "snd_pcm_open"));
  auto close = reinterpret_cast<Close>(SDL_LoadFunction(lib, "snd_pcm_close"));
  constexpr int kPlayback = 0, kNonBlock = 1; // SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK
  void* pcm = nullptr;
  bool ok = open && close && open(&pcm, "default", kPlayback, kNonBlock) == 0;
  if (ok)
    close(pcm);
  // The library stays loaded: SDL's ALSA driver, if it plays, loads it again.
  return ok;
}

// SDL's audio drivers in its own order, less those with no way to a speaker
// once ALSA has none: on Linux sndio and OSS play through ALSA's devices,
// and the disk and dummy drivers never play. Sound servers stay, as they may
// play elsewhere. Empty when none is left.
std::string driversButAlsa() {
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    std::string name = SDL_GetAudioDriver(i);
    if (name != "alsa" && name != "sndio" && name != "dsp" && name != "disk" && name != "dummy")
      list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

int mixVolume(double v) {
  return int(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

} // namespace

void Mixer::tryDevice() {
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // A driver named in the environment is used as named; else SDL picks in
  // its order, passing over ALSA when ALSA has nothing to play on.
  if (!SDL_GetHint(SDL_HINT_AUDIODRIVER) && !alsaCanPlay()) {
    std::string others = driversButAlsa();
    if (others.empty())
      return; // nothing else could play: straight to the dummy driver
    SDL_SetHint(SDL_HINT_AUDIODRIVER, others.c_str());
  }
  audioUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  open_ = audioUp_ && openMixer();
  if (open_)
    Mix_AllocateChannels(kChannels);
}

void Mixer::fallBack() {
  if (open_)
    return;
  std::cerr << "no audio device (" << Mix_GetError() << "); using the dummy driver\n";
  // Switching the driver in place, rather than quitting the subsystem and
  // starting it again, leaves no setting behind in the environment.
  if (!audioUp_) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    audioUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  open_ = audioUp_ && SDL_AudioInit("dummy") == 0 && openMixer();
  if (open_)
    Mix_AllocateChannels(kChannels);
  else
    std::cerr << "no audio at all (" << Mix_GetError() << "); playing silently\n";
}

Mixer::~Mixer() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& [id, s] : sounds_) {
    if (s.chunk)
      Mix_FreeChunk(s.chunk);
    if (s.music)
      Mix_FreeMusic(s.music);
  }
  sounds_.clear();
  if (open_)
    Mix_CloseAudio();
  if (audioUp_)
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  Mix_Quit();
}

int Mixer::load(const std::string& path, bool stream) {
  Sound s;
  if (open_) {
    // Only what the header reader knows is decoded; only a sound effect or a voice has a
    // length limit, as the music is decoded as it plays.
    SoundFormat format = SoundFormat::Mp3;
    AssetRW file = openAssetRW(path, [&](int fd) -> std::optional<std::string> {
      std::string why;
      auto header = readSoundHeader(fd, why);
      if (!header)
        return why;
      format = header->format;
      return stream ? std::nullopt : soundRefusal(header->ms);
    });
    std::string problem = file.rw ? "" : unusable(path, file.why);
    if (file.rw && stream) {
      // The music reads its file as it plays and closes it when it is freed.
      static const Mix_MusicType kType[] = {MUS_MP3, MUS_OGG, MUS_WAV};
      s.music = Mix_LoadMUSType_RW(file.rw, kType[int(format)], 1);
      double seconds = s.music ? Mix_MusicDuration(s.music) : 0;
      s.ms = seconds > 0 ? TimeMs(std::llround(seconds * 1000)) : 0;
    } else if (file.rw) {
      s.chunk = Mix_LoadWAV_RW(file.rw, 1);
      int freq = 0, channels = 0;
      Uint16 sampleFormat = 0;
      if (s.chunk && Mix_QuerySpec(&freq, &sampleFormat, &channels))
        s.ms = sampleMs(s.chunk->alen, freq, channels, SDL_AUDIO_BITSIZE(sampleFormat) / 8);
    }
    if (file.rw && !s.chunk && !s.music && problem.empty())
      problem = unusable(path, Mix_GetError(), true);
    // A missing file is already reported by the engine; anything else once, however often a
    // screen loads it.
    if (!problem.empty() && !file.missing && reported_.insert(path).second)
      std::cerr << problem << "\n";
  }
  int id = nextId_++;
  sounds_[id] = s;
  return id;
}

TimeMs Mixer::duration(int id) const {
  auto it = sounds_.find(id);
  return it == sounds_.end() ? 0 : it->second.ms;
}

void Mixer::haltMusic() {
  Mix_HaltMusic();
  musicChannel_ = 0;
  musicOn_ = nullptr;
}

void Mixer::play(int id, int channel, int loops) {
  if (!open_ || !validChannel(channel))
    return;
  // Whatever the channel still plays gives way, as a busy channel does.
  stop(channel);
  auto it = sounds_.find(id);
  if (it == sounds_.end())
    return;
  Sound& s = it->second;
  if (s.chunk) {
    Mix_Volume(channel - 1, mixVolume(volumes_[channel]));
    Mix_PlayChannel(channel - 1, s.chunk, loops);
  } else if (s.music) {
    // Only one stream sounds at a time: a new one takes the music over.
    musicChannel_ = channel;
    musicOn_ = s.music;
    Mix_VolumeMusic(mixVolume(volumes_[channel]));
    // Mix_PlayMusic counts plays, not repeats.
    Mix_PlayMusic(s.music, loops < 0 ? -1 : loops + 1);
  }
}

void Mixer::stop(int channel) {
  if (!open_ || !validChannel(channel))
    return;
  if (musicChannel_ == channel)
    haltMusic();
  Mix_HaltChannel(channel - 1);
}

void Mixer::volume(int channel, double v) {
  if (!validChannel(channel))
    return;
  volumes_[channel] = v;
  if (!open_)
    return;
  Mix_Volume(channel - 1, mixVolume(v));
  if (musicChannel_ == channel)
    Mix_VolumeMusic(mixVolume(v));
}

void Mixer::free(int id) {
  auto it = sounds_.find(id);
  if (it == sounds_.end())
    return;
  Sound s = it->second;
  sounds_.erase(it);
  if (s.chunk) {
    // Freeing a chunk a channel still mixes is unsafe: halt those channels first.
    for (int c = 0; c < kChannels; ++c)
      if (Mix_GetChunk(c) == s.chunk)
        Mix_HaltChannel(c);
    Mix_FreeChunk(s.chunk);
  }
  if (s.music) {
    if (musicOn_ == s.music)
      haltMusic();
    Mix_FreeMusic(s.music);
  }
}

} // namespace engine::sdl
