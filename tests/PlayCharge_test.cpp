// How a drag charges the play screen's character: the speed and energy rules of a drag, the
// thresholds that move the characters on, and auto-play.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayFixture.hpp"
#include "PlayScreenChecks.hpp"
#include "platform/rig/SkeletonGraphic.hpp"

namespace {

using namespace playtest;

// --- the speed and energy of a drag

// Scene 1 in "B後", its first charging animation, with the pointer at rest.
void IntoFirstChargingAnimation(PlayScreen& screen) {
  screen.Pointer(0.5f, 0.5f);
  screen.RunIntoPlay();
  screen.Manager().PlayNextAnimation();
  screen.RunUntil([&] { return screen.Anim() == "B後"; }, 120);
}

// A steady drag of `dy` (or `dx`) of the view a frame, up and down so that it stays on the view.
struct Segment {
  const char* what;
  float dx, dy;
  bool pressed;  // released before the segment and pressed on its first frame
  int frames;
  std::vector<float> speeds;  // the speeds it sets, in order, leaving out repeats
};

TEST(DragSpeed, SteadyDragsSetTheSpeedWindowByWindow) {
  const Segment segments[] = {
      {"1.5 % a frame from below: up to normal at once", 0, 0.015f, true, 128, {1.0f}},
      {"2.5 % a frame: high speed", 0, 0.025f, false, 128, {1.3f}},
      {"1.5 % a frame from high: down in steps to normal",
       0,
       0.015f,
       false,
       128,
       {1.2f, 1.1f, 1.0f}},
      {"horizontal: no energy, down to the lowest speed",
       0.015f,
       0,
       false,
       192,
       {0.9f, 0.8f, 0.7f, 0.6f, 0.5f}},
      {"held still: stays at the lowest", 0, 0, false, 64, {}},
      {"2.5 % a frame from the lowest: high at once", 0, 0.025f, true, 64, {1.3f}},
  };
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  IntoFirstChargingAnimation(screen);
  ASSERT_EQ(screen.Anim(), "B後");
  screen.RunFrames(1);
  // Its first charging frame turned the window average of no drag into a speed.
  EXPECT_NEAR(screen.Speed(), 0.9f, 1e-4f);
  for (const Segment& segment : segments) {
    SCOPED_TRACE(segment.what);
    if (segment.pressed) {
      screen.Release();
      screen.RunFrames(1);
      screen.Press();
    }
    std::vector<float> seen;
    std::vector<int> changedAt;
    for (int frame = 0; frame < segment.frames; ++frame) {
      const float sign = (frame / 15) % 2 == 0 ? 1.0f : -1.0f;
      const float before = screen.Speed();
      const float energy = screen.Energy();
      screen.DragFrame(sign * segment.dx, sign * segment.dy);
      // Each frame's gain is 0.2 per percent of the height dragged, at the default gain rate.
      ASSERT_NEAR(screen.Energy() - energy, std::fabs(segment.dy) * 100 * 0.2f, 1e-3f);
      if (std::fabs(screen.Speed() - before) > 1e-4f) {
        seen.push_back(screen.Speed());
        changedAt.push_back(frame);
      }
    }
    // The rig plays at the speed the rule set.
    EXPECT_EQ(screen.Character()
                  .gameObject()
                  .GetComponent<tempo::SkeletonGraphic>()
                  ->player()
                  .timeScale(),
              screen.Speed());
    ASSERT_EQ(seen.size(), segment.speeds.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], segment.speeds[i], 1e-4f);
    // A drag that starts with its press is judged at the first window that closes: no later
    // than half a second on.
    if (segment.pressed && !changedAt.empty()) {
      EXPECT_LE(changedAt.front(), 16);
    }
    // One step a window: the speed is judged every half second.
    for (std::size_t i = 1; i < changedAt.size(); ++i) {
      EXPECT_GE(changedAt[i] - changedAt[i - 1], 15);
      EXPECT_LE(changedAt[i] - changedAt[i - 1], 16);
    }
  }
  EXPECT_EQ(screen.Anim(), "B後");
}

TEST(DragEnergy, OnlyHeldMovementCountsAndTheReleaseFrameAddsNothing) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  IntoFirstChargingAnimation(screen);
  ASSERT_EQ(screen.Anim(), "B後");
  screen.Pointer(0.5f, 0.0f);
  screen.RunFrames(1);
  // Not held: nothing.
  for (int i = 0; i < 5; ++i) screen.DragFrame(0, 0.05f);
  EXPECT_EQ(screen.Energy(), 0.0f);
  // The start request leaves only the first animation.
  screen.Manager().PlayNextAnimation();
  screen.RunFrames(1);
  EXPECT_EQ(screen.Anim(), "B後");
  // One sweep over the whole height, pressed on its first frame, is worth 20.
  screen.Pointer(0.5f, 0.0f);
  screen.RunFrames(1);
  screen.Press();
  for (int i = 0; i < 10; ++i) screen.DragFrame(0, 0.1f);
  EXPECT_NEAR(screen.Energy(), 20.0f, 1e-3f);
  // Held still: nothing more.
  screen.RunFrames(5);
  EXPECT_NEAR(screen.Energy(), 20.0f, 1e-3f);
  // The frame of the release moves the pointer and adds nothing, nor do the frames after it.
  screen.DragFrame(0, -0.1f);
  const float held = screen.Energy();
  EXPECT_NEAR(held, 22.0f, 1e-3f);
  screen.Release();
  screen.DragFrame(0, -0.1f);
  EXPECT_EQ(screen.Energy(), held);
  for (int i = 0; i < 5; ++i) screen.DragFrame(0, -0.1f);
  EXPECT_EQ(screen.Energy(), held);
  EXPECT_EQ(screen.Dump()["play"]["gauge"], held);
}

// A gain rate set in the settings changes the next drag frame's gain.
TEST(DragEnergy, TheSelfGainRateScalesTheNextDragFrame) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  IntoFirstChargingAnimation(screen);
  screen.Press();
  screen.DragFrame(0, 0.01f);
  const struct {
    float rate;
    float gain;  // for 1 % of the height
  } cases[] = {{0.5f, 0.2f}, {1.0f, 0.3f}, {0.0f, 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    DataManager::data->selfGainRate = c.rate;
    const float before = screen.Energy();
    screen.DragFrame(0, 0.01f);
    EXPECT_NEAR(screen.Energy() - before, c.gain, 1e-4f);
  }
}

// A character switched off during a drag still counts the button as held when it is back.
TEST(DragEnergy, ADragHeldAcrossAChangeOfCharacterCountsWhenSheIsBack) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  IntoFirstChargingAnimation(screen);
  screen.Press();
  for (int i = 0; i < 5; ++i) screen.DragFrame(0, 0.01f);
  ASSERT_GT(screen.Energy(), 0.0f);
  screen.Manager().ChangeCharacter(1);
  screen.RunFrames(2);
  screen.Manager().ChangeCharacter(0);
  screen.Manager().PlayNextAnimation();
  ASSERT_TRUE(screen.RunUntil([&] { return screen.Anim() == "B後"; }, 120));
  ASSERT_EQ(screen.Energy(), 0.0f);
  for (int i = 0; i < 10; ++i) screen.DragFrame(0, i % 2 ? 0.01f : -0.01f);
  EXPECT_NEAR(screen.Energy(), 10 * 0.2f, 1e-4f) << "no new press was needed";
}

// --- thresholds

struct Threshold {
  PlayScene scene;
  const char* animation;
  float border;
  const char* next;
};

TEST(Thresholds, ACharacterMovesOnStrictlyAboveEachThreshold) {
  const Threshold cases[] = {
      {PlayScene::Scene1, "B後", 250, "C"}, {PlayScene::Scene1, "C", 650, "E"},
      {PlayScene::Scene1, "E", 850, "F"},   {PlayScene::Scene2, "B開始後", 500, "C"},
      {PlayScene::Scene3, "C", 500, "D"},
  };
  for (const Threshold& c : cases) {
    SCOPED_TRACE(std::string(PlaySceneName(c.scene)) + " " + c.animation);
    PlayScreen screen(DataDir(), c.scene);
    ASSERT_STARTED(screen);
    ASSERT_TRUE(screen.AutoPlayTo(c.animation));
    screen.Manager().SwitchAutoPlay();
    screen.Press();
    screen.RunFrames(1);
    // Exactly on the threshold, held without moving: each frame charges 0 and stays.
    screen.Manager().nowEngery = c.border;
    screen.RunFrames(3);
    EXPECT_EQ(screen.Anim(), c.animation);
    EXPECT_EQ(screen.Energy(), c.border);
    screen.DragFrame(0, 0.005f);
    EXPECT_GT(screen.Energy(), c.border);
    EXPECT_EQ(screen.Anim(), c.next);
  }
}

TEST(Thresholds, AGainPastSeveralThresholdsMovesOnOneAnimationAFrame) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  IntoFirstChargingAnimation(screen);
  ASSERT_EQ(screen.Anim(), "B後");
  screen.Manager().GainEnergy(1200);
  const struct {
    const char* anim;
    bool finishable;
  } frames[] = {{"C", false}, {"E", false}, {"F", false}, {"F", true}};
  for (const auto& expected : frames) {
    screen.RunFrames(1);
    EXPECT_EQ(screen.Anim(), expected.anim);
    // Only the last charging animation makes the finish possible.
    EXPECT_EQ(screen.Manager().isFinishable, expected.finishable) << expected.anim;
  }
}

TEST(Thresholds, TheFinishBecomesPossibleAtTheFirstFrameAboveOneThousandInTheLastCharge) {
  const struct {
    PlayScene scene;
    const char* lastCharging;
  } cases[] = {{PlayScene::Scene1, "F"}, {PlayScene::Scene2, "C"}, {PlayScene::Scene3, "D"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastCharging);
    PlayScreen screen(DataDir(), c.scene);
    ASSERT_STARTED(screen);
    ASSERT_TRUE(screen.AutoPlayTo(c.lastCharging));
    for (int frame = 0; frame < 600 && screen.Energy() <= 1000; ++frame) {
      const tempo::Json button = screen.Dump()["play"]["finishButton"];
      ASSERT_FALSE(screen.Manager().isFinishable) << screen.Energy();
      ASSERT_EQ(button["interactable"], false);
      ASSERT_EQ(button["sprite"], "disableSprite");
      screen.RunFrames(1);
    }
    tempo::Json play = screen.Dump()["play"];
    EXPECT_GT(play["nowEngery"].get<float>(), 1000.0f);
    EXPECT_LE(play["nowEngery"].get<float>(), 1001.0f);  // auto-play adds 1 a frame
    EXPECT_EQ(play["isFinishable"], true);
    EXPECT_EQ(play["finishButton"]["interactable"], true);
    EXPECT_EQ(play["finishButton"]["sprite"], "normalSprite");
    // It keeps charging in the same animation, and the button stays as it is.
    screen.RunFrames(30);
    play = screen.Dump()["play"];
    EXPECT_EQ(play["nowAnim"], c.lastCharging);
    EXPECT_GT(play["nowEngery"].get<float>(), 1030.0f);
    EXPECT_EQ(play["gauge"], 1000.0f) << "a full gauge shows its maximum";
    EXPECT_EQ(play["finishButton"]["sprite"], "normalSprite");
  }
}

// --- auto-play

TEST(AutoPlay, LeavesTheFirstAnimationAndChargesTheAutoGainRateAFrameAtNormalSpeed) {
  const struct {
    float autoGainRate;
    float perFrame;
  } cases[] = {{0.5f, 1.0f}, {0.0f, 0.5f}, {1.0f, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.autoGainRate);
    PlayScreen screen(DataDir(), PlayScene::Scene3,
                      [&](SaveData& data) { data.autoGainRate = c.autoGainRate; });
    ASSERT_STARTED(screen);
    screen.RunIntoPlay();
    screen.Manager().SwitchAutoPlay();
    screen.RunFrames(1);
    EXPECT_EQ(screen.Anim(), "B");
    ASSERT_TRUE(screen.RunUntil([&] { return screen.Anim() == "C"; }, 120));
    // A fast drag counts for nothing and does not lift the speed.
    screen.Press();
    for (int frame = 0; frame < 40; ++frame) {
      const float before = screen.Energy();
      screen.DragFrame(0, frame % 20 < 10 ? 0.04f : -0.04f);
      ASSERT_NEAR(screen.Energy() - before, c.perFrame, 1e-4f) << frame;
      ASSERT_EQ(screen.Speed(), 1.0f) << frame;
    }
  }
}

}  // namespace
