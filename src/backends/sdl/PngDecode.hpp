#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backends/sdl/SdlOwned.hpp"
#include "platform/Result.hpp"

namespace tempo {

// Whether the PNG's header, read before anything is decoded, is one of a picture within the
// limits: a picture's size comes from the header alone, and a few hundred bytes can claim
// gigabytes of pixels.
Status CheckPngHeader(std::string_view bytes, std::uint32_t maxSide, std::uint64_t maxPixels);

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

// A plain PNG decoded straight into the memory of a streaming texture of the software renderer,
// without a decoded and a converted copy on the way, prepared as PictureForTexture prepares a
// picture (whether it is wholly opaque in `opaque`); nothing when the PNG is not plain or does not
// decode. Other renderers keep a copy of a streaming texture's pixels: not for them.
OwnedTexture PlainPngTexture(SDL_Renderer* renderer, std::string_view bytes, bool& opaque);

}  // namespace tempo
