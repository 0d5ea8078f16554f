#pragma once

#include <SDL.h>

#include "backends/sdl/SdlOwned.hpp"

namespace tempo {

// The picture with an alpha channel as 32-bit ARGB, ready for a texture, the wholly transparent
// pixels next to visible ones taking the colour of those (see BleedIntoTransparent); whether
// every pixel is opaque is told in `opaque`. Nothing for a picture without alpha (opaque, to be
// used as it is) or one that cannot be converted (not opaque).
OwnedSurface PictureForTexture(SDL_Surface* decoded, bool& opaque);

// The same for a picture already in 32-bit ARGB, in place: whether every pixel is opaque.
bool PrepareArgbForTexture(SDL_Surface* argb);

// Gives each wholly transparent pixel of a 32-bit ARGB picture that touches a visible one the
// colour of its visible neighbours, its alpha left at 0. A renderer that filters the picture
// without premultiplying (SDL's OpenGL one, its software stretch) mixes the colour of the
// transparent pixels into the edge: black, in a PNG, which draws a dark line around every shape.
void BleedIntoTransparent(SDL_Surface* argb);

// The picture as 32-bit ARGB premultiplied by its alpha, inside a border of one pixel that
// repeats its edge pixels (see PremultipliedPixels); nothing when it cannot be made.
OwnedSurface Premultiplied(SDL_Surface* surface);

}  // namespace tempo
