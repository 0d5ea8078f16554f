#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tempo {

// Writes the surface as a PNG file. Returns what went wrong, or nothing: also a write that the
// file took only in part (a full disk), which shows only when the file is closed.
std::optional<std::string> SavePngFile(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace tempo
