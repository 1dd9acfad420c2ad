#include "engine/backend/sdl/sdl_assets.h"

#include "engine/asset_limits.h"
#include "engine/files.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace engine::sdl {

AssetRW openAssetRW(const std::string& path, const HeaderCheck& check) {
  AssetRW out;
  AssetFile file = openAsset(path);
  if (file.fd < 0) {
    out.missing = file.missing;
    out.why = file.why;
    return out;
  }
  if (check) {
    if (auto refused = check(file.fd)) {
      ::close(file.fd);
      out.why = *refused;
      return out;
    }
  }
  // Over a stdio stream of the descriptor, so SDL reads the very file that was checked.
  FILE* stream = ::fdopen(file.fd, "rb");
  if (!stream) {
    out.why = std::strerror(errno);
    ::close(file.fd);
    return out;
  }
  out.rw = SDL_RWFromFP(stream, SDL_TRUE);
  if (!out.rw) {
    out.why = SDL_GetError();
    std::fclose(stream);
  }
  return out;
}

std::string unusable(const std::string& path, const std::string& why, bool decoding) {
  return (decoding ? "cannot decode " : "cannot use ") + path + ": " + why;
}

SDL_Surface* loadPicture(const std::string& path, std::string& problem) {
  PictureFormat format = PictureFormat::Png;
  AssetRW file = openAssetRW(path, [&](int fd) -> std::optional<std::string> {
    std::string why;
    auto header = readPictureHeader(fd, why);
    if (!header)
      return why;
    format = header->format;
    return imageRefusal(header->size);
  });
  if (!file.rw) {
    problem = unusable(path, file.why);
    return nullptr;
  }
  // Decoded as the format its header was read as, never as what another loader makes of it.
  SDL_Surface* picture = IMG_LoadTyped_RW(file.rw, 1, format == PictureFormat::Png ? "PNG" : "JPG");
  if (!picture) {
    problem = unusable(path, IMG_GetError(), true);
    return nullptr;
  }
  return picture;
}

} // namespace engine::sdl
