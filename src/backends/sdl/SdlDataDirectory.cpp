#include "backends/sdl/SdlDataDirectory.hpp"

#include <SDL.h>

namespace tempo {

std::optional<std::filesystem::path> SdlPerUserDataDirectory() {
  char* path = SDL_GetPrefPath("", "tempo");
  if (!path) return std::nullopt;
  std::filesystem::path directory(path);
  SDL_free(path);
  return directory;
}

}  // namespace tempo
