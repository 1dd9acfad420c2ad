#include "engine/backend/sdl/sdl_backend.h"

#include <iostream>

namespace engine {

struct SdlBackend::Impl {};

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() = default;
bool SdlBackend::init(const Options&) {
  std::cerr << "SDL backend not built yet\n";
  return false;
}
int SdlBackend::run(Engine&) { return 1; }
bool SdlBackend::screenshot(Engine&, const std::string&) { return false; }
int SdlBackend::audioLoad(const std::string&, bool) { return 0; }
TimeMs SdlBackend::audioDuration(int) { return 0; }
void SdlBackend::audioPlay(int, int, int) {}
void SdlBackend::audioStop(int) {}
void SdlBackend::audioVolume(int, double) {}
void SdlBackend::audioFree(int) {}
TextSize SdlBackend::measureText(const std::string&, double, const std::string&, double) {
  return {};
}
void SdlBackend::openUrl(const std::string&) {}
void SdlBackend::showStorePage(const std::string&, const std::string&) {}

} // namespace engine
