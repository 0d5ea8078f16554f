/*
 * Gets pictures ready to be drawn with filtering, working on 32-bit ARGB surfaces. One path keeps
 * the colours unmultiplied: it converts, checks whether the picture is opaque, and if not fills in
 * hidden colours in place. The other multiplies the colours by alpha inside an added border.
 * Converting makes a new surface, so PictureForTexture and Premultiplied leave their input as it
 * was.
 */
#include "backends/sdl/PicturePixels.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tempo {

namespace {

Uint32* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                   static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

bool AllOpaque(SDL_Surface* argb) {
  for (int y = 0; y < argb->h; ++y) {
    const Uint32* row = Row(argb, y);
    for (int x = 0; x < argb->w; ++x) {
      // Alpha is the top byte, so one comparison tests it whatever the colour: 0xFEFFFFFF is below
      // the bound, 0xFF000000 is not.
      if (row[x] < 0xFF000000u) return false;
    }
  }
  return true;
}

// The alpha-weighted colour of the visible pixels around (x, y), or 0 when there are none.
Uint32 ColourAround(SDL_Surface* argb, int x, int y) {
  // A faint neighbour counts for little: pure red at alpha 255 and pure blue at 85 give weight
  // 340, red 65025 / 340 = 191 and blue 21675 / 340 = 63. Nine pixels sum to at most 9 * 255 * 255
  // = 585225 a channel, well inside 32 bits.
  Uint32 red = 0, green = 0, blue = 0, weight = 0;
  for (int ny = std::max(0, y - 1); ny <= std::min(argb->h - 1, y + 1); ++ny) {
    const Uint32* row = Row(argb, ny);
    for (int nx = std::max(0, x - 1); nx <= std::min(argb->w - 1, x + 1); ++nx) {
      const Uint32 p = row[nx];
      const Uint32 alpha = p >> 24;
      red += ((p >> 16) & 0xFFu) * alpha;
      green += ((p >> 8) & 0xFFu) * alpha;
      blue += (p & 0xFFu) * alpha;
      weight += alpha;
    }
  }
  if (weight == 0) return 0;
  return (red / weight) << 16 | (green / weight) << 8 | blue / weight;
}

}  // namespace

void BleedIntoTransparent(SDL_Surface* argb) {
  for (int y = 0; y < argb->h; ++y) {
    Uint32* row = Row(argb, y);
    for (int x = 0; x < argb->w; ++x) {
      // Only transparent pixels change, and only visible ones are read: in place is safe.
      if (row[x] >> 24 == 0) row[x] = ColourAround(argb, x, y);
    }
  }
}

bool PrepareArgbForTexture(SDL_Surface* argb) {
  if (AllOpaque(argb)) return true;
  BleedIntoTransparent(argb);
  return false;
}

OwnedSurface PictureForTexture(SDL_Surface* decoded, bool& opaque) {
  opaque = !SDL_ISPIXELFORMAT_ALPHA(decoded->format->format);
  if (opaque) return OwnedSurface();
  // From here `opaque` is false, which is what a failed conversion leaves in it.
  OwnedSurface argb(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return argb;
  opaque = PrepareArgbForTexture(argb.get());
  return argb;
}

OwnedSurface Premultiplied(SDL_Surface* surface) {
  const OwnedSurface argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return OwnedSurface();
  OwnedSurface padded(
      SDL_CreateRGBSurfaceWithFormat(0, argb->w + 2, argb->h + 2, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!padded) return padded;
  // Clamping repeats the outer rows: a picture 4 high fills the 6 rows from its rows 0, 0, 1, 2,
  // 3, 3.
  for (int y = 0; y < padded->h; ++y) {
    const Uint32* from = Row(argb.get(), std::clamp(y - 1, 0, argb->h - 1));
    Uint32* to = Row(padded.get(), y);
    to[0] = from[0];
    std::memcpy(to + 1, from, static_cast<std::size_t>(argb->w) * 4);
    to[argb->w + 1] = from[argb->w - 1];
  }
  // Done in place once the border is filled, so that the border is premultiplied too.
  if (SDL_PremultiplyAlpha(padded->w, padded->h, SDL_PIXELFORMAT_ARGB8888, padded->pixels,
                           padded->pitch, SDL_PIXELFORMAT_ARGB8888, padded->pixels,
                           padded->pitch) != 0)
    return OwnedSurface();
  return padded;
}

}  // namespace tempo
