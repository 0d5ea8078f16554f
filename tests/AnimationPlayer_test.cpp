#include "platform/rig/AnimationPlayer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "RigTestRig.hpp"

namespace {

using tempo::AnimationPlayer;
using tempo::TrackEntry;
using tempo::Vec2;

using coretest::kFrame;

class AnimationPlayerTest : public ::testing::Test {
 protected:
  AnimationPlayerTest() : player(LoadTestRig()) {
    player.errors().Add([this](std::string_view error) { errors.emplace_back(error); });
  }

  // Subscribes a handler that writes down the name of every completion it hears.
  TrackEntry* Start(const char* name, bool loop) {
    TrackEntry* entry = player.SetAnimation(name, loop);
    EXPECT_NE(entry, nullptr) << name;
    if (entry)
      entry->OnComplete([this](const TrackEntry& e) { heard.push_back(e.animationName()); });
    return entry;
  }

  Vec2 BoneAt(const char* bone) { return player.BoneWorldPosition(player.rig()->FindBone(bone)); }

  AnimationPlayer player;
  std::vector<std::string> errors;
  std::vector<std::string> heard;
};

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// For each time scale: every completion is heard in the first frame whose scaled time reaches
// the end of a cycle (of a looping animation), or the end (of a one-shot), and never again.
struct ScaledRun {
  const char* animation;
  bool loop;
  float timeScale;
  int frames;
};

const ScaledRun kScaledRuns[] = {
    {"B前", true, 1.0f, 100},    {"B前", true, 0.5f, 200},   {"B前", true, 1.3f, 100},
    {"B後", false, 1.0f, 90},    {"B後", false, 0.5f, 90},   {"B後", false, 1.3f, 90},
    {"B開始後", true, 1.3f, 45}, {"B開始", false, 0.5f, 60},
};

TEST_F(AnimationPlayerTest, CompletesOncePerCycleOrOnceForAOneShotUnderAnyTimeScale) {
  for (const ScaledRun& run : kScaledRuns) {
    SCOPED_TRACE(std::string(run.animation) + " at time scale " + std::to_string(run.timeScale));
    heard.clear();
    player.SetTimeScale(run.timeScale);
    const float duration = player.rig()->FindAnimation(run.animation)->duration;
    Start(run.animation, run.loop);
    std::vector<int> completedAtFrame;
    for (int frame = 1; frame <= run.frames; ++frame) {
      const std::size_t before = heard.size();
      player.Update(kFrame);
      for (std::size_t i = before; i < heard.size(); ++i) completedAtFrame.push_back(frame);
    }
    const double animationTime = run.frames * kFrame * run.timeScale;
    const long ends = run.loop ? static_cast<long>(std::floor(animationTime / duration + 1e-6))
                               : (animationTime >= duration ? 1 : 0);
    ASSERT_EQ(static_cast<long>(heard.size()), ends);
    for (std::size_t k = 0; k < heard.size(); ++k) {
      EXPECT_EQ(heard[k], run.animation);
      const double end = (k + 1) * duration / run.timeScale;  // in seconds of frame time
      EXPECT_NEAR(completedAtFrame[k], std::ceil(end / kFrame - 1e-4), 0) << "end " << k + 1;
    }
    EXPECT_EQ(player.current()->completions(), ends);
  }
}

TEST_F(AnimationPlayerTest, ABigStepRaisesEveryEndItCrossesAtOnce) {
  player.SetTimeScale(0.5f);
  Start("B前", true);
  player.Update(7.0f);  // 3.5 s of animation: three ends of the 1 s loop
  EXPECT_EQ(heard, (std::vector<std::string>{"B前", "B前", "B前"}));
  EXPECT_NEAR(player.current()->animationTime(), 0.5f, 1e-5f);

  heard.clear();
  Start("B後", false);
  player.Update(20.0f);
  player.Update(kFrame);
  EXPECT_EQ(heard, (std::vector<std::string>{"B後"}));
}

// Steps that cross more ends than a long holds, or than a frame can afford to announce: the
// player raises at most its bound of events, counts the rest, and keeps its clock and pose
// finite.
TEST(AnimationPlayerBounds, AStepRaisesABoundedNumberOfEndsAndKeepsItsClockFinite) {
  struct Case {
    const char* what;
    const char* duration;
    bool loop;
    float timeScale;
    float step;
    long heard;
    double completionsAtLeast;
  };
  constexpr long kBound = AnimationPlayer::kMaxCompletionEventsPerUpdate;
  const Case cases[] = {
      {"a tiny loop in one frame", "1e-12", true, 1, kFrame, kBound, 3.3e10},
      {"an enormous frame time on a loop", "1", true, 1, 1e38f, kBound, 1e18},
      {"an infinite scaled step on a loop", "1", true, 10, 3e38f, kBound, 1e18},
      {"an enormous frame time on a one-shot", "1", false, 1, 1e38f, 1, 1},
      {"a loop crossing exactly the bound", "0.01", true, 1, 1.0000001f, kBound, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string json = std::string(R"({"bones": [{"name": "a"}], "animations": {"x": )") +
                             R"({"duration": )" + c.duration +
                             R"(, "bones": {"a": [{"time": 0, "rotation": 5}]}}}})";
    const auto loaded = tempo::LoadRig(json, "tiny.json");
    ASSERT_TRUE(loaded) << loaded.error();
    AnimationPlayer player(*loaded);
    player.SetTimeScale(c.timeScale);
    long heard = 0;
    player.SetAnimation("x", c.loop)->OnComplete([&](const TrackEntry&) { ++heard; });
    player.Update(c.step);
    EXPECT_EQ(heard, c.heard);
    EXPECT_GE(static_cast<double>(player.current()->completions()), c.completionsAtLeast);
    EXPECT_TRUE(std::isfinite(player.current()->trackTime()));
    EXPECT_TRUE(std::isfinite(player.current()->animationTime()));
    const Vec2 origin = player.BoneWorldPosition(0);
    EXPECT_TRUE(std::isfinite(origin.x) && std::isfinite(origin.y));
    // The next frame goes on from there, again within the bound.
    heard = 0;
    player.Update(c.step);
    EXPECT_LE(heard, kBound);
  }
}

TEST_F(AnimationPlayerTest, AOneShotHoldsItsLastPose) {
  Start("B後", false);
  player.Advance(0.4f);
  player.Advance(0.4f);
  EXPECT_DOUBLE_EQ(player.current()->trackTime(), 0.5);
  ExpectNear(BoneAt("body"), {0, 30});
  ExpectNear(BoneAt("arm"), {0, 50});  // the last key also doubles the body's scale
  player.Advance(3);
  ExpectNear(BoneAt("body"), {0, 30});
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimationPlayerTest, InterpolatesKeysAndHoldsBeforeTheFirst) {
  ExpectNear(BoneAt("hand"), {10, 30});  // rest pose: nothing plays
  Start("B前", true);
  player.Advance(0.5f);
  // The arm has turned half-way to 90 degrees and carries the hand round with it.
  const float half = std::sqrt(0.5f) * 10;
  ExpectNear(BoneAt("hand"), {half, 30 + half});
  ExpectNear(BoneAt("arm"), {0, 30});

  Start("B後", true);
  player.Advance(0.1f);  // before its first key at 0.25: the first key's value holds
  ExpectNear(BoneAt("body"), {0, 20});
  player.Advance(0.275f);  // half-way between the keys at 0.25 and 0.5
  ExpectNear(BoneAt("body"), {0, 25});
  // The scale's only key (2, at 0.5) holds from the start; the arm itself is at rest.
  ExpectNear(BoneAt("hand"), {20, 45});
}

TEST_F(AnimationPlayerTest, SetAnimationReplacesTheTrackAndItsHandlers) {
  Start("B前", true);
  player.Advance(0.9f);
  Start("B開始", false);
  EXPECT_EQ(player.current()->animationName(), "B開始");
  EXPECT_DOUBLE_EQ(player.current()->trackTime(), 0);
  ExpectNear(BoneAt("hand"), {10, 30});  // no trace of the arm's turn
  player.Advance(0.5f);                  // would have ended "B前" as well, had it still played
  EXPECT_EQ(heard, (std::vector<std::string>{"B開始"}));
}

TEST_F(AnimationPlayerTest, AnUnknownNameIsLoggedAndChangesNothing) {
  Start("B前", true);
  player.Advance(0.25f);
  EXPECT_EQ(player.SetAnimation("B中", true), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "test-rig.json: no animation named \"B中\"");
  EXPECT_EQ(player.current()->animationName(), "B前");
  EXPECT_DOUBLE_EQ(player.current()->trackTime(), 0.25);
  player.Advance(0.75f);
  EXPECT_EQ(heard, (std::vector<std::string>{"B前"}));

  AnimationPlayer empty;
  empty.errors().Add([this](std::string_view error) { errors.emplace_back(error); });
  EXPECT_EQ(empty.SetAnimation("B前", true), nullptr);
  EXPECT_EQ(errors.back(), "cannot start animation \"B前\": no rig is loaded");
  empty.Update(1);
  EXPECT_TRUE(empty.WorldPose().empty());
}

TEST_F(AnimationPlayerTest, HandlersRunInSubscriptionOrderAndMayStartTheNextAnimation) {
  std::vector<std::string> order;
  TrackEntry* entry = player.SetAnimation("B開始", false);
  entry->OnComplete([&](const TrackEntry& e) {
    order.push_back("first " + e.animationName());
    TrackEntry* next = player.SetAnimation("B開始後", true);
    next->OnComplete([&](const TrackEntry& n) { order.push_back("next " + n.animationName()); });
  });
  entry->OnComplete([&](const TrackEntry& e) {
    // The event already happened, so every subscriber hears it, even after a replacement.
    order.push_back("second " + e.animationName());
    EXPECT_EQ(e.completions(), 1);
  });
  // A 1 s step crosses the 0.4 s end; the new loop starts at 0 and moves from the next update.
  player.Advance(1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"first B開始", "second B開始"}));
  EXPECT_EQ(player.current()->animationName(), "B開始後");
  EXPECT_DOUBLE_EQ(player.current()->trackTime(), 0);
  player.Advance(0.65f);
  EXPECT_EQ(order, (std::vector<std::string>{"first B開始", "second B開始", "next B開始後",
                                             "next B開始後"}));
}

TEST_F(AnimationPlayerTest, AReplacedLoopRaisesNoFurtherEndsOfABigStep) {
  TrackEntry* entry = Start("B前", true);
  entry->OnComplete([this](const TrackEntry&) { player.SetAnimation("B後", true); });
  player.Advance(3.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"B前"}));
  EXPECT_EQ(player.current()->animationName(), "B後");
}

TEST_F(AnimationPlayerTest, AHandlerSubscribedDuringAnEventHearsTheNextOne) {
  TrackEntry* entry = player.SetAnimation("B前", true);
  int late = 0;
  bool subscribed = false;
  entry->OnComplete([&](const TrackEntry&) {
    if (subscribed) return;
    subscribed = true;
    entry->OnComplete([&](const TrackEntry&) { ++late; });
  });
  player.Advance(1.0f);
  EXPECT_EQ(late, 0);
  player.Advance(1.0f);
  EXPECT_EQ(late, 1);
}

TEST_F(AnimationPlayerTest, ANegativeTimeScalePausesAndClearTrackShowsTheRestPose) {
  Start("B前", true);
  player.SetTimeScale(-2);
  EXPECT_EQ(player.timeScale(), 0);
  player.Update(5);
  EXPECT_DOUBLE_EQ(player.current()->trackTime(), 0);
  player.SetTimeScale(1);
  player.Update(0.5f);
  player.ClearTrack();
  EXPECT_EQ(player.current(), nullptr);
  ExpectNear(BoneAt("hand"), {10, 30});
  player.Update(5);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
