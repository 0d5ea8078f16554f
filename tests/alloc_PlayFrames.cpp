// A frame of play allocates nothing once it runs steadily: the character measuring a drag,
// setting its speed, charging the gauge and looping its animation, every frame at 30 frames a
// second, must not touch the heap. A program of its own, for the counting operator new.

#include <gtest/gtest.h>

#include <string>

#include "CountingAllocator.hpp"
#include "PlayFixture.hpp"

namespace {

using playtest::PlayScreen;

std::filesystem::path DataDir(const char* name) {
  return std::filesystem::path(TEMPO_TEST_DATA_DIR) /
         ("alloc-" + std::string(name) + "-" + std::to_string(::getpid()));
}

int* volatile escaped = nullptr;

TEST(PlayAllocationCount, SeesAnAllocationMadeWhileCounting) {
  AllocationCount count;
  escaped = new int(7);
  const long seen = count.Stop();
  delete escaped;
  EXPECT_EQ(seen, 1);
}

// Up and down at 1.5 % of the view a frame, the button held.
void DragFrames(PlayScreen& screen, int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    screen.DragFrame(0, (frame / 15) % 2 == 0 ? 0.015f : -0.015f);
  }
}

TEST(PlayFrames, ADragChargingTheFirstCharacterAllocatesNothing) {
  PlayScreen screen(DataDir("drag"));
  ASSERT_TRUE(screen.started) << screen.loadError.value_or("");
  screen.Pointer(0.5f, 0.3f);
  screen.RunIntoPlay();
  screen.Manager().PlayNextAnimation();
  ASSERT_TRUE(screen.RunUntil([&] { return screen.Anim() == "B後"; }, 120));
  screen.Press();
  DragFrames(screen, 60);  // warm: windows closed, speeds set, an animation loop completed
  const float energyBefore = screen.Energy();

  AllocationCount count;
  DragFrames(screen, 100);
  const long allocated = count.Stop();

  EXPECT_EQ(allocated, 0) << "heap allocations in 100 frames of a charging drag";
  // The frames did charge, at 0.3 a frame, and kept the character where it was.
  EXPECT_NEAR(screen.Energy() - energyBefore, 30.0f, 0.01f);
  EXPECT_EQ(screen.Anim(), "B後");
  EXPECT_FLOAT_EQ(screen.Speed(), 1.0f);
}

TEST(PlayFrames, AutoPlayChargingTheThirdCharacterAllocatesNothing) {
  PlayScreen screen(DataDir("auto"), PlayScene::Scene3);
  ASSERT_TRUE(screen.started) << screen.loadError.value_or("");
  ASSERT_TRUE(screen.AutoPlayTo("C"));
  screen.RunFrames(60);
  const float energyBefore = screen.Energy();

  AllocationCount count;
  screen.RunFrames(100);
  const long allocated = count.Stop();

  EXPECT_EQ(allocated, 0) << "heap allocations in 100 frames of auto-play";
  EXPECT_EQ(screen.Energy() - energyBefore, 100.0f);
  EXPECT_EQ(screen.Anim(), "C");
}

}  // namespace
