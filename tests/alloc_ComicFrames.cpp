// A frame of the story screen's comic with its moves and fades running allocates nothing once
// warm: the panels slide and fade every frame for much of the story. A program of its own, for
// the counting operator new.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "CountingAllocator.hpp"
#include "StoryFixture.hpp"

namespace {

using storytest::StoryScreen;

// Step 10 of the story's comic: w6 slides in over 1 s; the heart fades in over 1 s while it
// floats up and to the right for 1.5 s, and then fades out over 1.3 s. 90 frames see all of it.
constexpr int kHeartStep = 10;
constexpr int kHeartFrames = 90;

std::filesystem::path DataDir(const char* name) {
  return std::filesystem::path(TEMPO_TEST_DATA_DIR) /
         ("alloc-" + std::string(name) + "-" + std::to_string(::getpid()));
}

int* volatile escaped = nullptr;

TEST(ComicAllocationCount, SeesAnAllocationMadeWhileCounting) {
  AllocationCount count;
  escaped = new int(7);
  const long seen = count.Stop();
  delete escaped;
  EXPECT_EQ(seen, 1);
}

struct HeartSeen {
  float x;
  float y;
  float alpha;
};

TEST(StoryComicFrames, TheHeartStepsMovesAndFadesAllocateNothingOnceWarm) {
  StoryScreen screen(DataDir("heart"));
  ASSERT_TRUE(screen.started) << screen.loadError.value_or("");
  screen.RunFrames(1);
  // Warm: one whole run of the step, its completion's fade included.
  ASSERT_TRUE(screen.RestartAtStep(kHeartStep));
  screen.RunFrames(kHeartFrames);
  ASSERT_TRUE(screen.RestartAtStep(kHeartStep));
  // Looked up before the count: a lookup by path builds lists of its own.
  const tempo::RectTransform& heart = screen.Rect("heart");
  tempo::Image& heartImage = screen.Image("heart");
  const tempo::RectTransform& w6 = screen.Rect("w6");
  // The click's frame made the first steps already: the heart is on its way from 50 left of
  // and 30 below its place in the screen file, (0, 200), and w6 from 15 left of its (520, -330).
  const tempo::Vec2 heartPlace{0, 200};
  const float w6Place = 520;
  EXPECT_LT(heart.anchoredPosition.x, heartPlace.x);
  EXPECT_LT(w6.anchoredPosition.x, w6Place);

  HeartSeen seen[kHeartFrames];
  long allocated[kHeartFrames];
  for (int frame = 0; frame < kHeartFrames; ++frame) {
    AllocationCount count;
    screen.RunFrames(1);
    allocated[frame] = count.Stop();
    seen[frame] = {heart.anchoredPosition.x, heart.anchoredPosition.y, heartImage.color.a};
  }

  // The one frame that may allocate is the one whose completed move starts the fade-out: a
  // tween started allocates its own record, as any new tween does.
  int arrival = -1;
  for (int frame = 0; frame < kHeartFrames && arrival < 0; ++frame) {
    if (seen[frame].y == heartPlace.y) arrival = frame;
  }
  ASSERT_GT(arrival, 0) << "the heart never arrived";
  for (int frame = 0; frame < kHeartFrames; ++frame) {
    if (frame != arrival) {
      EXPECT_EQ(allocated[frame], 0) << "heap allocations in frame " << frame;
    }
  }
  AllocationCount oneTween;
  screen.engine.tweens().Play(heartImage, heartImage.FadeAlphaTo(1, 1));
  EXPECT_LE(allocated[arrival], oneTween.Stop()) << "more than the start of the fade-out";

  EXPECT_EQ(screen.Comic().ComicState(), kHeartStep);
  // The frames did move and fade: half-way through the fade-in the heart is on its way and
  // partly shown; at the end it stands on its place, faded out again, and w6 on its own.
  const HeartSeen& early = seen[14];
  EXPECT_GT(early.x, heartPlace.x - 50);
  EXPECT_LT(early.x, heartPlace.x);
  EXPECT_GT(early.y, heartPlace.y - 30);
  EXPECT_LT(early.y, heartPlace.y);
  EXPECT_GT(early.alpha, 0);
  EXPECT_LT(early.alpha, 1);
  const HeartSeen& last = seen[kHeartFrames - 1];
  EXPECT_EQ(last.x, heartPlace.x);
  EXPECT_EQ(last.y, heartPlace.y);
  EXPECT_EQ(last.alpha, 0);
  EXPECT_GT(seen[50].alpha, seen[70].alpha) << "fading out after the move";
  EXPECT_EQ(w6.anchoredPosition.x, w6Place);
}

}  // namespace
