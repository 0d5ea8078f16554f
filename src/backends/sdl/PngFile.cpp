#include "backends/sdl/PngFile.hpp"

#include <SDL_image.h>

namespace tempo {

std::optional<std::string> SavePngFile(SDL_Surface* surface, const std::filesystem::path& file) {
  SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "wb");
  if (!stream) return std::string(SDL_GetError());
  // IMG_SavePNG would close the file itself and drop what the close says.
  std::optional<std::string> problem;
  if (IMG_SavePNG_RW(surface, stream, 0) != 0) problem = std::string(IMG_GetError());
  if (SDL_RWclose(stream) != 0 && !problem)
    problem = "the file was not written in full: " + std::string(SDL_GetError());
  return problem;
}

}  // namespace tempo
