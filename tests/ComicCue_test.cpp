// The story comic's "tap to go on" cue: it pulses in its corner while a page waits for the
// reader with nothing moving, and is gone while panels move, on the short steps between pages
// and at the hand-over.
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <string>

#include "StoryFixture.hpp"
#include "game/comic/ComicNextCue.hpp"
#include "game/flow/GameOrganizer.hpp"

namespace {

using storytest::StoryScreen;

std::filesystem::path DataDir() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::path(TEMPO_TEST_DATA_DIR) /
         (std::string("cue-") + test->name() + "-" + std::to_string(::getpid()));
}

float CueAlpha(const StoryScreen& screen) {
  return screen.Image("Canvas/NextCue/Arrow").color.a;
}

const ComicNextCue& Cue(const StoryScreen& screen) {
  return *screen.Object("NextCue")->GetComponent<ComicNextCue>();
}

// Played without clicks: hidden while the screen fades in and the first panels slide, shown
// once the first balloon has come to rest, pulsing; a click turns the page and hides it.
TEST(ComicCue, ShowsOnceThePageHasComeToRestAndGoesWithTheClickThatTurnsIt) {
  StoryScreen screen(DataDir());
  ASSERT_TRUE(screen.started) << screen.loadError.value_or("");
  // Steps 0 and 1 (2 s) and the first second of step 2, in which its balloon slides in.
  while (screen.Comic().ComicState() < 2 || screen.engine.tweens().RunningCount() > 0) {
    ASSERT_FALSE(Cue(screen).IsShown()) << "step " << screen.Comic().ComicState();
    ASSERT_EQ(CueAlpha(screen), 0) << "step " << screen.Comic().ComicState();
    screen.RunFrames(1);
    ASSERT_LT(screen.engine.time().time, 4.0);
  }
  screen.RunFrames(1);
  EXPECT_TRUE(Cue(screen).IsShown());
  EXPECT_EQ(screen.Comic().ComicState(), 2);
  std::set<float> alphas;
  for (int i = 0; i < 45; ++i) {
    screen.RunFrames(1);
    alphas.insert(CueAlpha(screen));
  }
  EXPECT_GT(*alphas.begin(), 0.f);
  EXPECT_GT(*alphas.rbegin() - *alphas.begin(), 0.3f) << "it pulses";
  const double stepTime = screen.Comic().ElapsedTime();
  screen.ClickFrame();
  EXPECT_EQ(screen.Comic().ComicState(), 3);
  EXPECT_FALSE(Cue(screen).IsShown());
  EXPECT_EQ(CueAlpha(screen), 0);
  EXPECT_GT(stepTime, 2.0) << "the cue changed nothing of the step's time";
}

// Which steps of the story wait for the reader, once their moves and fades have ended: the
// pages with balloons, not the short steps between them nor the hand-over.
TEST(ComicCue, OnlyThePagesToReadWaitForTheReader) {
  StoryScreen screen(DataDir());
  ASSERT_TRUE(screen.started) << screen.loadError.value_or("");
  screen.RunFrames(1);
  const std::set<int> pages = {2, 4, 6, 7, 9, 10};
  for (int step = 0; step <= 11; ++step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(screen.RestartAtStep(step));
    // What a completion starts (the heart's fade-out) is completed too.
    while (screen.engine.tweens().RunningCount() > 0) screen.engine.tweens().CompleteAll();
    EXPECT_EQ(screen.Comic().WaitsForReader(), pages.count(step) == 1);
    screen.RunFrames(1);
    EXPECT_EQ(Cue(screen).IsShown(), pages.count(step) == 1);
  }
  // The hand-over has begun: the screen fades out to the play screen.
  EXPECT_NE(GameOrganizer::gameMode, GameMode::Comic);
  EXPECT_FALSE(Cue(screen).IsShown());
}

}  // namespace
