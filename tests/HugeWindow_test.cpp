// A window made huge from outside (a window manager, a player's xdotool): X keeps sides up to
// 34464, far more than the window's surface can be. The game asks the window back and does not
// draw it until it is back; it never crashes and never asks for gigabytes.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "PaintFixture.hpp"
#include "VirtualDisplay.hpp"

namespace {

TEST(HugeWindow, AWindowResizedBeyondWhatCanBeDrawnIsAskedBackAndNeverCrashes) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  if (!HaveCommand("xdotool"))
    GTEST_FAIL() << "xdotool is not installed (scripts/test installs it)";
  const auto dir = paint_fixture::FreshDir("huge");
  const auto shot = dir / "window.png";
  // Long enough for the resizes below to land while the game runs.
  std::ofstream(dir / "script.txt") << "frames 150\nscreenshot " << shot.string() << "\nquit\n";
  // The game, and, once its window shows its first frame, the window resized from outside:
  // beyond what X keeps (X takes 100000 as 34464), into the sizes where SDL's allocation gives
  // out, and just beyond what is drawn, each once the game has said it asked the last one back.
  const auto err = dir / "err.txt";
  std::ofstream(dir / "desktop.sh")
      << "#!/bin/sh\n"
      << AwaitShellLines() << "\"$@\" &\ngame=$!\n"
      << "await_output $game '" << err.string() << "' +1 '/first frame shown/'\n"
      << "window=$(xdotool search --name '^Tempo$' | head -n 1)\n"
      << "for size in 100000:34464 30000:30000 8193:8193; do\n"
      << "  xdotool windowsize \"$window\" ${size%:*} ${size%:*}\n"
      << "  await_output $game '" << err.string()
      << "' +1 \"/window: ${size#*:} x ${size#*:} pixels is beyond/\"\ndone\n"
      << "wait $game\n";
  const std::string command = GalleryOnDesktopCommand(dir, TEMPO_BINARY);
  const int status = std::system(command.c_str());
  std::stringstream log;
  log << std::ifstream(err).rdbuf();
  ASSERT_EQ(status, 0) << log.str();
  for (const char* size : {"34464 x 34464", "30000 x 30000", "8193 x 8193"}) {
    EXPECT_NE(log.str().find(std::string("window: ") + size +
                             " pixels is beyond the 8192 a side that is drawn"),
              std::string::npos)
        << size << "\n"
        << log.str();
  }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load(shot.c_str()), SDL_FreeSurface);
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_LE(png->w, 1920);
  EXPECT_LE(png->h, 1080);
  std::filesystem::remove_all(dir);
}

}  // namespace
