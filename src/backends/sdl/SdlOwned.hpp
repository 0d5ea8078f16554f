#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace tempo {

// Owning pointers to SDL objects, so that every early return frees what it made.
struct SdlDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using OwnedSurface = std::unique_ptr<SDL_Surface, SdlDeleter>;
using OwnedTexture = std::unique_ptr<SDL_Texture, SdlDeleter>;
using OwnedRenderer = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using OwnedFont = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace tempo
