#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

namespace engine::sdl {

// An asset file as SDL reads it: opened by engine::openAsset (never waiting on a pipe, only a
// regular file), and closed with the RWops by whoever frees it.
struct AssetRW {
  SDL_RWops* rw = nullptr;
  bool missing = false; // absent or not a regular file: the engine reports those itself
  std::string why;      // when there is no rw
};

// Why a file must not be decoded, from its header; no value when it may.
using HeaderCheck = std::function<std::optional<std::string>(int fd)>;

AssetRW openAssetRW(const std::string& path, const HeaderCheck& check = nullptr);

// The console line for a file that cannot be used: "cannot use PATH: WHY", or "cannot decode
// PATH: WHY" when it was read and the decoder gave up.
std::string unusable(const std::string& path, const std::string& why, bool decoding = false);

// A picture decoded, or null with `problem` set to its console line: a file the open refuses,
// content other than PNG or JPEG or a header that declares more pixels than the limit (both
// refused before decoding), or one that does not decode.
SDL_Surface* loadPicture(const std::string& path, std::string& problem);

} // namespace engine::sdl
