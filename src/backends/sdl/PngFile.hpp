#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tempo {

// Writes the surface's colours (not its alpha) as an 8-bit RGB PNG, compressed at zlib's fastest
// level: screenshots are taken by the dozen in scripts, and the best compression costs ten times
// as long for files a third smaller. Returns what went wrong, or nothing; a file that could not
// be written whole is removed.
std::optional<std::string> WriteOpaquePng(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace tempo
