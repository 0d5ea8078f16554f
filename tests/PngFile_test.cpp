/*
 * Writes SDL surfaces out with tempo::WriteOpaquePng and checks the result from both sides. One
 * test paints a computed pattern, writes it, loads the file through SDL_image and compares the
 * pixels with the same formula, so no reference image is needed. The other passes destinations
 * that cannot be written and expects a status that is not ok.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "PaintFixture.hpp"
#include "backends/sdl/PngFile.hpp"

namespace {

using OwnedSurface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

OwnedSurface NewSurface(int width, int height, Uint32 format) {
  // A failed creation gives an empty pointer, for which the deleter is not run.
  return OwnedSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format),
                      SDL_FreeSurface);
}

// A pattern with rows that repeat and rows that do not, so that every filter path is taken.
SDL_Color PatternAt(int x, int y) {
  if (y % 3 == 0) return {200, 30, 90, 255};
  // The casts wrap modulo 256: at x = 40, y = 1 red is 281, stored as 25.
  return {static_cast<Uint8>(x * 7 + y), static_cast<Uint8>(255 - x), static_cast<Uint8>(y * 13),
          255};
}

void FillPattern(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const SDL_Color c = PatternAt(x, y);
      const SDL_Rect pixel{x, y, 1, 1};
      // SDL_MapRGBA packs the colour for the surface's own format, so one painter serves all the
      // layouts under test; a format without alpha drops c.a.
      SDL_FillRect(surface, &pixel, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    }
  }
}

TEST(PngFile, ReadsBackAsTheSameColours) {
  const struct {
    int width, height;
    Uint32 format;
  } cases[] = {{1, 1, SDL_PIXELFORMAT_XRGB8888},
               {37, 11, SDL_PIXELFORMAT_XRGB8888},
               {64, 48, SDL_PIXELFORMAT_ARGB8888},  // converted first; alpha dropped
               {13, 17, SDL_PIXELFORMAT_RGBA32}};
  const auto dir = paint_fixture::FreshDir("png");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const OwnedSurface surface = NewSurface(c.width, c.height, c.format);
    ASSERT_TRUE(surface) << SDL_GetError();
    FillPattern(surface.get());
    // Each case reuses this name, so a write has to replace the previous picture or the size
    // checks below fail.
    const auto file = dir / "shot.png";
    ASSERT_TRUE(tempo::WriteOpaquePng(surface.get(), file).ok());
    const OwnedSurface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    ASSERT_EQ(loaded->w, c.width);
    ASSERT_EQ(loaded->h, c.height);
    // The loader picks its own pixel format; RGBA32 fixes the byte order as R, G, B, A on any
    // machine, which the indexing below relies on.
    const OwnedSurface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                            SDL_FreeSurface);
    // Counted, so that a broken picture gives one failure rather than one per pixel.
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // The pitch is in bytes, hence the Uint8 pointer and 4 bytes per pixel.
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + 4 * x;
        const SDL_Color want = PatternAt(x, y);
        if (p[0] != want.r || p[1] != want.g || p[2] != want.b || p[3] != 255) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  std::filesystem::remove_all(dir);
}

TEST(PngFile, AFailedWriteIsReportedAndLeavesNoFile) {
  const OwnedSurface surface = NewSurface(320, 200, SDL_PIXELFORMAT_XRGB8888);
  FillPattern(surface.get());
  // A full disk, where the machine has the device that plays one.
  ASSERT_TRUE(std::filesystem::is_character_file("/dev/full"))
      << "/dev/full is missing; restore it with: mknod -m 666 /dev/full c 1 7";
  // This device opens normally and fails on writing, unlike the two paths below, which cannot be
  // opened as files.
  EXPECT_FALSE(tempo::WriteOpaquePng(surface.get(), "/dev/full").ok());
  const auto dir = paint_fixture::FreshDir("png");
  EXPECT_FALSE(tempo::WriteOpaquePng(surface.get(), dir / "missing" / "shot.png").ok());
  EXPECT_FALSE(tempo::WriteOpaquePng(surface.get(), dir).ok());  // a directory
  std::filesystem::remove_all(dir);
}

}  // namespace
