#pragma once

#include <optional>
#include <string_view>

namespace tempo {

// The plain kinds of PNG that are decoded straight into a picture's own memory: 8 bits a channel,
// RGB or RGBA, not interlaced, with no transparent colour and nothing that changes colours
// (gamma, chromaticities, an ICC profile). Other PNGs go through SDL_image.
struct PlainPng {
  int width = 0;
  int height = 0;
  bool alpha = false;
};

// What the PNG is, or nothing when it is not one of the plain kinds.
std::optional<PlainPng> ReadPlainPng(std::string_view bytes);

// Decodes a plain PNG into rows of 32-bit pixels (`pitch` bytes apart) as SDL_PIXELFORMAT_ARGB8888
// lays them out, opaque where the picture has no alpha; false when it does not decode.
bool DecodePlainPng(std::string_view bytes, void* pixels, int pitch);

}  // namespace tempo
