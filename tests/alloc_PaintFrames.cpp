// Drawing a frame of play as the window draws it allocates nothing once it runs steadily: the
// frame recorded, compared with the last, and drawn again where it changed through the window's
// painter on SDL's software renderer, while the dancer dances to a drag and the gauge fills. A
// program of its own, for the counting operator new.

#include <gtest/gtest.h>

#include <string>

#include "CountingAllocator.hpp"
#include "PlayFixture.hpp"
#include "SoftwareWindowFrames.hpp"

namespace {

using playtest::PlayScreen;

std::filesystem::path DataDir(const char* name) {
  return std::filesystem::path(TEMPO_TEST_DATA_DIR) /
         ("alloc-" + std::string(name) + "-" + std::to_string(::getpid()));
}

TEST(PaintFrames, DrawingADragOfPlayAsTheWindowDoesAllocatesNothing) {
  for (const tempo::Size size : {tempo::Size{1280, 720}, tempo::Size{1920, 1080}}) {
    SCOPED_TRACE(size.width);
    PlayScreen screen(DataDir("paint"));
    ASSERT_TRUE(screen.started) << screen.loadError.value_or("");
    screen.engine.display().ReportWindowSize(size);
    SoftwareWindowFrames window(screen.engine, size, TEMPO_BUILD_CONTENT_DIR);
    ASSERT_TRUE(window.ready()) << SDL_GetError();
    screen.Pointer(0.5f, 0.3f);
    screen.RunIntoPlay();
    screen.Manager().PlayNextAnimation();
    ASSERT_TRUE(screen.RunUntil([&] { return screen.Anim() == "B後"; }, 120));
    screen.Press();
    auto drag = [&](int frames) {
      for (int frame = 0; frame < frames; ++frame) {
        screen.DragFrame(0, (frame / 15) % 2 == 0 ? 0.015f : -0.015f);
        window.Draw();
      }
    };
    drag(60);  // warm: every picture loaded, every text rendered, the lists grown
    const float energyBefore = screen.Energy();

    AllocationCount count;
    long drawnPixels = 0;
    for (int frame = 0; frame < 100; ++frame) {
      drag(1);
      for (const SDL_Rect& area : window.changed())
        drawnPixels += static_cast<long>(area.w) * area.h;
    }
    const long allocated = count.Stop();

    EXPECT_EQ(allocated, 0) << "heap allocations in 100 drawn frames of a charging drag";
    // The frames did charge, and were drawn: the dancer and the gauge changed in every one.
    EXPECT_GT(screen.Energy() - energyBefore, 29.0f);
    EXPECT_GT(drawnPixels, 100 * 10000);
  }
}

}  // namespace
