/*
 * Turns SDL's preference path string into an owned path or a Failure.
 */
#include "backends/sdl/SdlDataDirectory.hpp"

#include <SDL.h>

#include <string>

namespace tempo {

Result<std::filesystem::path> SdlPerUserDataDirectory() {
  char* path = SDL_GetPrefPath("", "tempo");
  if (!path) return Failure{std::string("no per-user data directory: ") + SDL_GetError()};
  std::filesystem::path directory(path);
  // The path holds its own copy by now; SDL's string is the caller's to free.
  SDL_free(path);
  return directory;
}

}  // namespace tempo
