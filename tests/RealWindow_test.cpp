#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "PaintFixture.hpp"

namespace {

bool HaveVirtualDisplay() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The sanitizer build checks the window's run for leaks as well, quiet only about the system
// libraries that tests/lsan.supp names (D-Bus, which SDL's X11 video starts).
std::string LeakCheckEnvironment() {
  return "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=" +
         std::string(TEMPO_SOURCE_DIR) + "/tests/lsan.supp ";
}

// The game in a real SDL window on a virtual X display, driven by a script at real time, its
// screenshot read back from the window's own renderer.
TEST(RealWindow, ShowsTheGalleryThroughTheRealRenderer) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed (scripts/test installs it)";
  const auto dir = paint_fixture::FreshDir("window");
  const auto shot = dir / "window.png";
  std::ofstream(dir / "script.txt") << "frames 15\nscreenshot " << shot.string() << "\nquit\n";
  const std::string command = "SDL_AUDIODRIVER=dummy " + LeakCheckEnvironment() +
                              "xvfb-run -a -s '-screen 0 1920x1080x24' " +
                              std::string(TEMPO_BINARY) + " --start Gallery --script " +
                              (dir / "script.txt").string() + " --data-dir " +
                              (dir / "data").string() + " > " + (dir / "out.txt").string() +
                              " 2> " + (dir / "err.txt").string();
  const int status = std::system(command.c_str());
  std::stringstream err;
  err << std::ifstream(dir / "err.txt").rdbuf();
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_NE(err.str().find("window: drawn by SDL's"), std::string::npos) << err.str();
  // Logged once, at the first present; the screenshot's present does not repeat it.
  const std::string shown = "debug: window: first frame shown after ";
  const auto first = err.str().find(shown);
  ASSERT_NE(first, std::string::npos) << err.str();
  EXPECT_EQ(err.str().find(shown, first + 1), std::string::npos) << err.str();

  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load(shot.c_str()), SDL_FreeSurface);
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  std::set<Uint32> colours;
  const auto* pixels = static_cast<const Uint32*>(rgba->pixels);
  for (int i = 0; i < rgba->w * rgba->h; i += 97) colours.insert(pixels[i] | 0xff000000u);
  // The gallery: its background, swatches, dancer, controls and text; not a blank picture.
  EXPECT_GT(colours.size(), 8u);
  const Uint32 centreOfWarmSwatch = pixels[147 * rgba->w + 113];
  SDL_Color warm;
  SDL_GetRGB(centreOfWarmSwatch, rgba->format, &warm.r, &warm.g, &warm.b);
  EXPECT_GT(warm.r, 200) << "the warm swatch is not where the gallery has it";
  std::filesystem::remove_all(dir);
}

}  // namespace
