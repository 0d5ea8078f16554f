// A frame of play in the game's real window allocates nothing once it runs steadily: the
// pointer's events read, the engine's frame, the picture recorded, compared, drawn again where
// it changed and shown, while a held drag drives the dancer and fills the gauge. The program
// runs itself again under a virtual display (xvfb-run) for the window. A program of its own, for
// the counting operator new.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CountingAllocator.hpp"
#include "PlayFixture.hpp"
#include "VirtualDisplay.hpp"
#include "backends/sdl/SdlWindow.hpp"

namespace {

using playtest::PlayScreen;

constexpr const char* kUnderDisplay = "TEMPO_ALLOC_WINDOW_UNDER_DISPLAY";

std::filesystem::path DataDir(const char* name) {
  return std::filesystem::path(TEMPO_TEST_DATA_DIR) /
         ("alloc-" + std::string(name) + "-" + std::to_string(::getpid()));
}

// The mouse as SDL reports it: moved to y (window pixels) with the left button held.
void MouseTo(int y, bool held) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 640;
  event.motion.y = y;
  event.motion.state = held ? SDL_BUTTON_LMASK : 0;
  SDL_PushEvent(&event);
}

void MouseDown(int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  event.button.clicks = 1;
  event.button.x = 640;
  event.button.y = y;
  SDL_PushEvent(&event);
}

TEST(WindowFrames, ADragOfPlayInTheRealWindowAllocatesNothing) {
  if (!std::getenv(kUnderDisplay)) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
      GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string(kUnderDisplay) + "=1 SDL_AUDIODRIVER=dummy " +
                                XvfbRun() + self + " --gtest_filter=WindowFrames.*";
    EXPECT_EQ(std::system(command.c_str()), 0) << "the run in the window failed";
    return;
  }
  PlayScreen screen(DataDir("window"));
  ASSERT_TRUE(screen.started) << screen.loadError.value_or("");
  auto opened = tempo::SdlWindow::Open(screen.engine, {1280, 720}, TEMPO_BUILD_CONTENT_DIR);
  ASSERT_TRUE(opened) << opened.error();
  const std::unique_ptr<tempo::SdlWindow> window = std::move(*opened);
  screen.RunIntoPlay();
  screen.Manager().PlayNextAnimation();
  ASSERT_TRUE(screen.RunUntil([&] { return screen.Anim() == "B後"; }, 120));
  int y = 300;
  MouseTo(y, false);
  window->RunFrame();
  MouseDown(y);
  auto drag = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      y += (frame / 15) % 2 == 0 ? 12 : -12;
      MouseTo(y, true);
      window->RunFrame();
    }
  };
  drag(60);  // warm: every picture loaded, every text rendered, the lists grown
  const float energyBefore = screen.Energy();

  AllocationCount count;
  drag(90);
  const long allocated = count.Stop();

  EXPECT_EQ(allocated, 0) << "heap allocations in 90 frames of a drag in the window";
  EXPECT_GT(screen.Energy() - energyBefore, 10.0f) << "the drag did not charge";
}

}  // namespace
