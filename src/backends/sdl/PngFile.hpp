#pragma once

#include <SDL.h>

#include <filesystem>

#include "platform/Result.hpp"

namespace tempo {

// Writes the surface's colours (not its alpha) as an 8-bit RGB PNG, compressed at zlib's fastest
// level: screenshots are taken by the dozen in scripts, and the best compression costs ten times
// as long for files a third smaller. A file that could not be written whole is removed.
Status WriteOpaquePng(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace tempo
