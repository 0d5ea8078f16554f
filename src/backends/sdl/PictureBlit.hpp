#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/Math.hpp"

namespace tempo {

// A picture's pixels as the blitter reads them: 32-bit ARGB, premultiplied by alpha, so that
// filtering between a coloured and a transparent pixel does not darken the edge; inside a border
// of one pixel on every side (pixels[-1], pixels[width], the rows above and below) that repeats
// the edge pixels, so that pixels wholly inside a parallelogram are filtered without clamping.
struct PremultipliedPixels {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // in pixels
};

// A parallelogram of a picture on the output: its corners `corner0`, `corner1` and `corner3`
// (the fourth is corner1 + corner3 - corner0) show the picture's points uv0, uv1 and uv3 (0..1
// across the picture).
struct PictureQuad {
  Vec2 corner0, corner1, corner3;
  Vec2 uv0, uv1, uv3;
};

// The tint, 0..255 a channel, and the pixels of the output that may be drawn (x, y, w, h).
struct BlitTarget {
  SDL_Surface* surface = nullptr;  // 32-bit XRGB or ARGB, the renderer's own
  SDL_Rect clip{};
  SDL_Color tint{255, 255, 255, 255};
};

// Draws the parallelogram filtered (bilinear, the picture's edge pixels repeated), with edges
// smoothed over a pixel by the share of each output pixel that the parallelogram covers, blended
// over what is there. What an output pixel gets depends on that pixel alone, never on the clip:
// drawing in parts gives the pixels that drawing whole gives. Allocates nothing.
void BlitPictureQuad(const PremultipliedPixels& picture, const PictureQuad& quad,
                     const BlitTarget& target);

}  // namespace tempo
