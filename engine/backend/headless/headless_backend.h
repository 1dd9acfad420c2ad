#pragma once
#include "engine/backend.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// No pixels and no sound card: audio and native calls are recorded, texts
// measured by a fixed rule. Every sound lasts a nominal time, so runs are
// the same whatever files the assets hold.
class HeadlessBackend : public Backend {
public:
  static constexpr TimeMs kSoundMs = 1000;
  static constexpr TimeMs kStreamMs = 30000;

  int audioLoad(const std::string& path, bool stream) override;
  TimeMs audioDuration(int id) override;
  void audioPlay(int id, int channel, int loops) override;
  void audioStop(int channel) override;
  void audioVolume(int, double) override {}
  void audioFree(int id) override;
  TextSize measureText(const std::string& font, double size, const std::string& text,
                       double wrapWidth) override;
  void openUrl(const std::string& url) override { urls.push_back(url); }
  void showStorePage(const std::string& id, const std::string&) override {
    storePages.push_back(id);
  }

  // Tests may give a file a duration of its own.
  void setDuration(const std::string& pathSuffix, TimeMs ms) { durations_[pathSuffix] = ms; }

  std::vector<std::string> urls, storePages;
  int liveSounds = 0;

private:
  struct Loaded {
    std::string path;
    bool stream;
  };
  std::map<int, Loaded> loaded_;
  std::map<std::string, TimeMs> durations_;
  int nextId_ = 1;
};

} // namespace engine
