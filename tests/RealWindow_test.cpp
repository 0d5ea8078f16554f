#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PaintFixture.hpp"
#include "VirtualDisplay.hpp"
#include "platform/Json.hpp"

namespace {

struct WindowRun {
  int status;
  std::string err;
};

// The game in a real SDL window on a virtual X display, driven by `script` at real time. With
// `windowManager`, under openbox, as a player's desktop would manage it (when it is installed).
WindowRun RunInWindow(const std::filesystem::path& dir, const std::string& script,
                      bool windowManager = false) {
  std::ofstream(dir / "script.txt") << script;
  std::ofstream(dir / "desktop.sh")
      << "#!/bin/sh\n"
      << (windowManager ? StartWindowManager() : "") << "\"$@\"\nstatus=$?\n"
      << (windowManager ? "kill $window_manager 2>/dev/null\n" : "") << "exit $status\n";
  const std::string command = GalleryOnDesktopCommand(dir, TEMPO_BINARY);
  const int status = std::system(command.c_str());
  std::stringstream err;
  err << std::ifstream(dir / "err.txt").rdbuf();
  return {status, err.str()};
}

using OwnedPng = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

OwnedPng LoadPng(const std::filesystem::path& file) {
  return OwnedPng(IMG_Load(file.c_str()), SDL_FreeSurface);
}

// The screenshot is read back from the window's own renderer.
TEST(RealWindow, ShowsTheGalleryThroughTheRealRenderer) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  const auto dir = paint_fixture::FreshDir("window");
  const auto shot = dir / "window.png";
  const WindowRun run = RunInWindow(dir, "frames 15\nscreenshot " + shot.string() + "\nquit\n");
  const std::string& err = run.err;
  ASSERT_EQ(run.status, 0) << err;
  EXPECT_NE(err.find("window: drawn by SDL's"), std::string::npos) << err;
  // Logged once, at the first present; the screenshot's present does not repeat it.
  const std::string shown = "debug: window: first frame shown after ";
  const auto first = err.find(shown);
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find(shown, first + 1), std::string::npos) << err;

  const OwnedPng png = LoadPng(shot);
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

// Sizes that no display holds, or a window shrunk to nothing and then blown up: the window
// keeps drawing, within the display's bounds.
TEST(RealWindow, SurvivesResizesBeyondTheDisplay) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  const char* cases[] = {
      "resize 1 1\nframes 5\nresize 8192 8192\n",
      "resize 8192 8192\n",
      "resize 8192 1\nframes 3\nresize 1 8192\n",
  };
  for (const bool windowManager : {true, false}) {
    if (windowManager && !HaveCommand("openbox")) {
      ADD_FAILURE() << "openbox is not installed (scripts/test installs it)";
      continue;
    }
    for (const char* resizes : cases) {
      SCOPED_TRACE(std::string(resizes) + (windowManager ? "under openbox" : "bare"));
      const auto dir = paint_fixture::FreshDir("resize");
      const auto shot = dir / "window.png";
      const WindowRun run = RunInWindow(dir,
                                        "frames 3\n" + std::string(resizes) +
                                            "frames 3\nscreenshot " + shot.string() + "\nquit\n",
                                        windowManager);
      ASSERT_EQ(run.status, 0) << run.err;
      const OwnedPng png = LoadPng(shot);
      ASSERT_TRUE(png) << IMG_GetError();
      EXPECT_GE(png->w, 1);
      EXPECT_LE(png->w, 1920);
      EXPECT_GE(png->h, 1);
      EXPECT_LE(png->h, 1080);
      std::filesystem::remove_all(dir);
    }
  }
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface ReadRgba(const std::filesystem::path& file) {
  Surface png(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!png) return Surface(nullptr, SDL_FreeSurface);
  return Surface(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

SDL_Color PixelAt(const SDL_Surface& surface, int x, int y) {
  const auto* pixels = static_cast<const Uint32*>(surface.pixels);
  SDL_Color c;
  SDL_GetRGB(pixels[y * surface.w + x], surface.format, &c.r, &c.g, &c.b);
  return c;
}

// How many sampled pixels of the rectangle differ between two pictures of one size.
int DifferingPixels(const SDL_Surface& a, const SDL_Surface& b, SDL_Rect r) {
  int differing = 0;
  for (int y = r.y; y < r.y + r.h; y += 3) {
    for (int x = r.x; x < r.x + r.w; x += 3) {
      const SDL_Color p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      differing += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  }
  return differing;
}

// The play screen in the real window: a drag with the mouse button held over the view fills
// the gauge, lifts the dancer's speed and her figure moves between two pictures of the drag.
TEST(RealWindow, ADragOnThePlayScreenMovesTheCharacterAndFillsTheGauge) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  const auto dir = paint_fixture::FreshDir("window-play");
  const auto before = dir / "before.png", during = dir / "during.png", later = dir / "later.png";
  std::ofstream script(dir / "script.txt");
  // The manual opens by itself on a first play: closed as a player would.
  script << kWindowPlayStart << "wait 3\n"
         << "pointer 0.5 0.05\nframes 1\n"
         << "screenshot " << before.string() << "\ndown\n";
  for (int sweep = 0; sweep < 4; ++sweep)
    script << "move 0 " << (sweep % 2 ? "-" : "") << "0.03 30\n";
  script << "screenshot " << during.string() << "\nmove 0 0.03 10\nscreenshot " << later.string()
         << "\ndump\nquit\n";
  script.close();
  const std::string command = "SDL_AUDIODRIVER=dummy " + LeakCheckEnvironment() + XvfbRun() +
                              std::string(TEMPO_BINARY) + " --start Play --script " +
                              (dir / "script.txt").string() + " --data-dir " +
                              (dir / "data").string() + " > " + (dir / "out.txt").string() +
                              " 2> " + (dir / "err.txt").string();
  const int status = std::system(command.c_str());
  std::stringstream err, out;
  err << std::ifstream(dir / "err.txt").rdbuf();
  out << std::ifstream(dir / "out.txt").rdbuf();
  ASSERT_EQ(status, 0) << err.str();
  ASSERT_NE(err.str().find("window: drawn by SDL's"), std::string::npos) << err.str();

  const tempo::Json dump = tempo::Json::parse(out.str());
  EXPECT_EQ(dump["play"]["nowAnim"], "B後");
  EXPECT_NEAR(dump["play"]["nowEngery"].get<float>(), 130 * 0.6f, 0.1f);
  EXPECT_EQ(dump["play"]["gauge"], dump["play"]["nowEngery"]);
  EXPECT_FLOAT_EQ(dump["play"]["animationSpeed"].get<float>(), 1.3f);

  const Surface a = ReadRgba(before), b = ReadRgba(during), c = ReadRgba(later);
  ASSERT_TRUE(a && b && c) << IMG_GetError();
  ASSERT_EQ(a->w, 1280);
  // The gauge's left end: the empty bar before the drag, its warm fill after it.
  const SDL_Color empty = PixelAt(*a, 345, 52), filled = PixelAt(*b, 345, 52);
  EXPECT_LT(empty.r, 100) << "the gauge is not where the play screen has it";
  EXPECT_GT(filled.r, 200) << "the gauge did not fill";
  // Her figure, between two pictures a third of a second apart.
  const SDL_Rect figure{430, 180, 420, 500};
  EXPECT_GT(DifferingPixels(*b, *c, figure), 200);
  std::filesystem::remove_all(dir);
}

// SDL's GL renderers draw the window too, and so does a renderer name SDL does not know (it
// takes the first it has); the sanitizer build's leak check passes on each.
TEST(RealWindow, DrawsThroughTheGlRenderersUnderTheLeakCheck) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  const std::string driver = MesaSoftwareDriver();
  if (driver.empty()) GTEST_FAIL() << "Mesa's GL driver is not installed (libgl1-mesa-dri)";
  const struct {
    const char* asked;
    const char* drawnBy;
  } cases[] = {{"opengl", "opengl"}, {"opengles2", "opengles2"}, {"nosuchrenderer", "opengl"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    const auto dir = paint_fixture::FreshDir(std::string("window-gl-") + c.asked);
    std::ofstream(dir / "script.txt") << "frames 10\nquit\n";
    const std::string command =
        XvfbRun() + "env SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=" + std::string(c.asked) + " " +
        GlLeakCheckEnvironment(driver) + std::string(TEMPO_BINARY) + " --start Gallery --script " +
        (dir / "script.txt").string() + " --data-dir " + (dir / "data").string() +
        " > /dev/null 2> " + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    std::stringstream err;
    err << std::ifstream(dir / "err.txt").rdbuf();
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_NE(err.str().find(std::string("window: drawn by SDL's ") + c.drawnBy + " renderer"),
              std::string::npos)
        << err.str();
    std::filesystem::remove_all(dir);
  }
}

#ifdef TEMPO_LEAK_PROBE
// The same check on a program of ours that opens the same window through OpenGL and then leaks
// 400 bytes: the run fails, on exactly those bytes. Built with the sanitizers only, where a
// leak can fail a run.
TEST(RealWindow, ALeakOfOursStillFailsTheLeakCheckOfAGlRun) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  const std::string driver = MesaSoftwareDriver();
  if (driver.empty()) GTEST_FAIL() << "Mesa's GL driver is not installed (libgl1-mesa-dri)";
  const auto dir = paint_fixture::FreshDir("window-gl-leak");
  const std::string command = XvfbRun() + "env SDL_RENDER_DRIVER=opengl " +
                              GlLeakCheckEnvironment(driver) + std::string(TEMPO_LEAK_PROBE) +
                              " > " + (dir / "out.txt").string() + " 2> " +
                              (dir / "err.txt").string();
  const int status = std::system(command.c_str());
  std::stringstream out, err;
  out << std::ifstream(dir / "out.txt").rdbuf();
  err << std::ifstream(dir / "err.txt").rdbuf();
  EXPECT_NE(status, 0) << err.str();
  EXPECT_EQ(out.str(), "renderer opengl\n") << err.str();
  EXPECT_NE(err.str().find("leakprobe/leak_probe.cpp:"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("SUMMARY: AddressSanitizer: 400 byte(s) leaked in 1 allocation(s)."),
            std::string::npos)
      << err.str();
  std::filesystem::remove_all(dir);
}
#endif

}  // namespace
