/*
 * Draws into a surface in memory with the painter that also serves the window. Create stacks the
 * parts on one another: the surface, a software renderer that draws into it, and a painter on that
 * renderer. SDL may hold drawing commands back in a batch, so PixelAt and SavePng flush before
 * they read the surface.
 */
#include "backends/headless/OffscreenCanvas.hpp"

#include <SDL.h>

#include "backends/sdl/PngFile.hpp"
#include "backends/sdl/SdlOwned.hpp"
#include "backends/sdl/SdlPainter.hpp"

namespace tempo {

// Declared in the order of building, so that the painter's textures go before their renderer
// and the renderer before the pixels it draws into.
struct OffscreenCanvas::Target {
  OwnedSurface surface;
  OwnedRenderer renderer;
  // The painter works on the library this points to, so the share is held here and declared before
  // the painter, to be released after it.
  std::shared_ptr<FontLibrary> fonts;
  std::unique_ptr<SdlPainter> painter;
};

Result<std::unique_ptr<OffscreenCanvas>> OffscreenCanvas::Create(
    Size size, const std::filesystem::path& contentDir, std::shared_ptr<FontLibrary> fonts,
    Log& log) {
  const std::string pixels = std::to_string(size.width) + "x" + std::to_string(size.height);
  // Checked before anything is allocated; 1 and kMaxSide themselves are allowed.
  if (size.width < 1 || size.height < 1 || size.width > kMaxSide || size.height > kMaxSide) {
    return Failure{"cannot draw " + pixels + " pixels off-screen: each side must be from 1 to " +
                   std::to_string(kMaxSide)};
  }
  auto target = std::make_unique<Target>();
  // No alpha channel: a screenshot is as opaque as the window it shows.
  target->surface.reset(
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_XRGB8888));
  // Skipped without a surface, so the one test below catches both failures and SDL_GetError still
  // tells of the first.
  if (target->surface) target->renderer.reset(SDL_CreateSoftwareRenderer(target->surface.get()));
  if (!target->renderer)
    return Failure{"cannot draw " + pixels + " pixels off-screen: " + SDL_GetError()};
  target->fonts = std::move(fonts);
  target->painter =
      std::make_unique<SdlPainter>(target->renderer.get(), contentDir, *target->fonts, log);
  // The plain pointer stays good when `target` is moved into the canvas: only the owner changes,
  // the surface stays where it is.
  target->painter->SetFrameSurface([surface = target->surface.get()] { return surface; });
  target->painter->Clear({0, 0, 0, 1});
  // The constructor is private, out of reach of std::make_unique.
  return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(size, std::move(target)));
}

OffscreenCanvas::OffscreenCanvas(Size size, std::unique_ptr<Target> target)
    : size_(size), target_(std::move(target)) {}

// Defined here, where Target is a complete type, as destroying the unique_ptr needs it.
OffscreenCanvas::~OffscreenCanvas() = default;

Painter& OffscreenCanvas::painter() {
  return *target_->painter;
}

void OffscreenCanvas::Flush() {
  SDL_RenderFlush(target_->renderer.get());
}

Rgba8 OffscreenCanvas::PixelAt(int x, int y) {
  if (x < 0 || y < 0 || x >= size_.width || y >= size_.height) return {};
  Flush();
  SDL_Surface* surface = target_->surface.get();
  SDL_LockSurface(surface);
  // Rows are `pitch` bytes apart, which may be more than the width times the bytes of a pixel.
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + x * surface->format->BytesPerPixel, sizeof value);
  SDL_UnlockSurface(surface);
  Rgba8 pixel;
  // The surface format has no alpha channel, so SDL reports an alpha of 255 for a pixel inside the
  // canvas.
  SDL_GetRGBA(value, surface->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
  return pixel;
}

Status OffscreenCanvas::SavePng(const std::filesystem::path& file) {
  Flush();
  return WriteOpaquePng(target_->surface.get(), file);
}

}  // namespace tempo
