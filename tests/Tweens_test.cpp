// Tweens and timed sequences: values at given frames, completion actions, stopping, completing
// everything at once, and work whose owner or screen is gone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CoreFixtures.hpp"

using coretest::AddRecorder;
using coretest::CallLog;
using coretest::kFrame;
using coretest::Probe;
using coretest::Recorder;
using coretest::RunFrames;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

constexpr float kTolerance = 1e-4f;

// One screen with an owner component and three probes for tweens to drive. The log holds only
// what the test's completion actions and callbacks write.
struct Stage {
  CallLog log;
  tempo::Engine engine;
  Recorder* owner = nullptr;
  Probe* probe[3] = {};

  Stage() {
    engine.RegisterScreen("Stage", [this](tempo::Engine& e) {
      owner = &e.CreateObject("owner").AddComponent<Recorder>();
      for (Probe*& p : probe)
        p = &e.CreateObject("probe", &owner->gameObject()).AddComponent<Probe>();
    });
    engine.StartWithScreen("Stage");
  }
  tempo::Tweens& tweens() { return engine.tweens(); }
  // Marks the frame in the log, for completion actions and callbacks.
  std::function<void()> Mark(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
  }
};

}  // namespace

TEST(Tweens, SingleTweenFollowsItsEaseAndCompletesOnceAtItsEnd) {
  struct Case {
    const char* name;
    float startValue;
    std::function<tempo::TweenSpec(Probe&)> make;
    float halfway;
    float end;
  };
  const Case cases[] = {
      {"default ease is out-quad", 0, [](Probe& p) { return p.To(1, 1); }, 0.75f, 1},
      {"linear", 0, [](Probe& p) { return p.To(1, 1).Linear(); }, 0.5f, 1},
      {"relative", 3, [](Probe& p) { return p.By(4, 1).Linear(); }, 5, 7},
      {"downwards", 1, [](Probe& p) { return p.To(0, 1); }, 0.25f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    Probe& probe = *stage.probe[0];
    probe.value = c.startValue;
    stage.tweens().Play(*stage.owner, c.make(probe).OnComplete(stage.Mark("done")));

    RunFrames(stage.engine, 15);
    EXPECT_NEAR(probe.value, c.halfway, kTolerance);
    RunFrames(stage.engine, 14);
    EXPECT_THAT(stage.log, IsEmpty());
    EXPECT_NE(probe.value, c.end);
    stage.engine.RunFrame(kFrame);
    EXPECT_EQ(probe.value, c.end);
    RunFrames(stage.engine, 5);
    EXPECT_THAT(stage.log, ElementsAre("done@30"));
    EXPECT_EQ(probe.value, c.end);
    EXPECT_EQ(stage.tweens().RunningCount(), 0u);
  }
}

TEST(Tweens, ZeroLengthTweenReachesItsEndWhenPlayed) {
  Stage stage;
  Probe& probe = *stage.probe[0];
  probe.value = 1;
  stage.tweens().Play(*stage.owner, probe.To(4, 0).OnComplete(stage.Mark("to")));
  EXPECT_EQ(probe.value, 4);
  stage.tweens().Play(*stage.owner, probe.By(2, 0).OnComplete(stage.Mark("by")));
  EXPECT_EQ(probe.value, 6);
  EXPECT_THAT(stage.log, ElementsAre("to@0", "by@0"));
  RunFrames(stage.engine, 2);
  EXPECT_THAT(stage.log, ElementsAre("to@0", "by@0"));
  EXPECT_EQ(stage.tweens().RunningCount(), 0u);
}

TEST(Tweens, StopLeavesTheTargetWhereItStandsAndRunsNoCompletion) {
  Stage stage;
  Probe& stopped = *stage.probe[0];
  Probe& other = *stage.probe[1];
  stage.tweens().Play(*stage.owner, stopped.To(1, 1).Linear().OnComplete(stage.Mark("stopped")));
  stage.tweens().Play(*stage.owner, other.To(1, 1).Linear().OnComplete(stage.Mark("other")));
  RunFrames(stage.engine, 6);
  ASSERT_NEAR(stopped.value, 0.2f, kTolerance);

  stage.tweens().Stop(stopped);
  const float stoppedAt = stopped.value;
  EXPECT_FALSE(stage.tweens().IsTweening(stopped));
  RunFrames(stage.engine, 30);
  EXPECT_EQ(stopped.value, stoppedAt);
  EXPECT_EQ(other.value, 1);
  EXPECT_THAT(stage.log, ElementsAre("other@30"));
}

TEST(Tweens, CompleteAllLandsEverythingAndRunsOnlyTheOuterCompletionActions) {
  Stage stage;
  Probe& single = *stage.probe[0];
  Probe& stepped = *stage.probe[1];
  Probe& later = *stage.probe[2];
  auto startLater = [&] {
    stage.log.push_back("single done");
    stage.tweens().Play(*stage.owner, later.To(-1, 1).Linear().OnComplete(stage.Mark("later")));
  };
  stage.tweens().Play(*stage.owner, single.To(10, 1).OnComplete(startLater));
  tempo::Sequence sequence;
  sequence.Append(stepped.To(5, 0.5f))
      .AppendCallback(stage.Mark("inner callback"))
      .Append(stepped.By(2, 0.5f).OnComplete(stage.Mark("inner tween")))
      .OnComplete(stage.Mark("sequence"));
  stage.tweens().Play(*stage.owner, std::move(sequence));
  RunFrames(stage.engine, 3);

  stage.tweens().CompleteAll();
  EXPECT_EQ(single.value, 10);
  EXPECT_EQ(stepped.value, 7) << "the relative step starts from where the one before it ended";
  EXPECT_THAT(stage.log, ElementsAre("single done", "sequence@3"));
  EXPECT_EQ(stage.tweens().RunningCount(), 1u) << "what the completion actions started runs on";

  RunFrames(stage.engine, 15);
  EXPECT_NEAR(later.value, -0.5f, kTolerance);
  RunFrames(stage.engine, 20);
  EXPECT_EQ(later.value, -1);
  EXPECT_EQ(single.value, 10);
  EXPECT_EQ(stepped.value, 7);
  EXPECT_THAT(stage.log, ElementsAre("single done", "sequence@3", "later@33"));
}

TEST(Tweens, SequenceRunsAppendedJoinedWaitedAndCalledStepsAtTheirFrames) {
  Stage stage;
  Probe& a = *stage.probe[0];
  Probe& b = *stage.probe[1];
  Probe& c = *stage.probe[2];
  tempo::Sequence sequence;
  sequence
      .Append(a.To(1, 3 * kFrame))             // frames 1-3, out-quad
      .Join(b.To(1, 6 * kFrame).Linear())      // frames 1-6, alongside a
      .AppendInterval(3 * kFrame)              // frames 7-9
      .AppendCallback(stage.Mark("callback"))  // frame 9
      .Append(c.To(1, 3 * kFrame).Linear())    // frames 10-12
      .OnComplete(stage.Mark("complete"));     // frame 12
  stage.tweens().Play(*stage.owner, std::move(sequence));

  struct Row {
    float a, b, c;
  };
  const Row rows[] = {
      {5 / 9.f, 1 / 6.f, 0},
      {8 / 9.f, 2 / 6.f, 0},
      {1, 3 / 6.f, 0},
      {1, 4 / 6.f, 0},
      {1, 5 / 6.f, 0},
      {1, 1, 0},
      {1, 1, 0},
      {1, 1, 0},
      {1, 1, 0},
      {1, 1, 1 / 3.f},
      {1, 1, 2 / 3.f},
      {1, 1, 1},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    stage.engine.RunFrame(kFrame);
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_NEAR(a.value, rows[i].a, kTolerance);
    EXPECT_NEAR(b.value, rows[i].b, kTolerance);
    EXPECT_NEAR(c.value, rows[i].c, kTolerance);
    if (i + 1 == 8) {
      EXPECT_THAT(stage.log, IsEmpty());
    }
  }
  EXPECT_THAT(stage.log, ElementsAre("callback@9", "complete@12"));
  RunFrames(stage.engine, 5);
  EXPECT_THAT(stage.log, ElementsAre("callback@9", "complete@12"));
  EXPECT_EQ(stage.tweens().RunningCount(), 0u);
}

// Started by a callback or a completion action, that is from inside the frame's tween step:
// its time counts from the moment that callback or action was due, so its steps keep their
// times to the frame; due at the frame's end, it takes its first step in the next frame.
// Started by an update, it advances in the same frame's tween step. A zero-length tween lands
// at once.
TEST(Tweens, WorkStartedInsideTheTweenStepTakesItsFirstStepInTheNextFrame) {
  Stage stage;
  Probe& inner = *stage.probe[0];
  Probe& chained = *stage.probe[1];
  Probe& updated = *stage.probe[2];
  Probe& midway = stage.engine.CreateObject("midway").AddComponent<Probe>();
  float landedAtOnce = -1;
  auto startInner = [&] {
    stage.log.push_back("outer@" + std::to_string(stage.engine.time().frameCount));
    tempo::Sequence sequence;
    sequence.AppendCallback(stage.Mark("inner start"))
        .Append(inner.To(1, 3 * kFrame).Linear())
        .AppendCallback(stage.Mark("inner end"));
    stage.tweens().Play(*stage.owner, std::move(sequence));
    // Borrows the probe that the update drives later.
    stage.tweens().Play(*stage.owner, updated.To(7, 0));
    landedAtOnce = updated.value;
    updated.value = 0;
  };
  tempo::Sequence outer;
  // Due half-way through frame 2: half a frame of its tween passes in frame 2.
  outer.AppendInterval(1.5f * kFrame)
      .AppendCallback([&] { stage.tweens().Play(*stage.owner, midway.To(1, 2 * kFrame).Linear()); })
      .AppendInterval(0.5f * kFrame)
      .AppendCallback(startInner);
  stage.tweens().Play(*stage.owner, std::move(outer));
  // A completion action at frame 2 starts the chained tween.
  auto chain = [&] { stage.tweens().Play(*stage.owner, chained.To(1, 2 * kFrame).Linear()); };
  Probe& first = *stage.probe[1];
  stage.tweens().Play(*stage.owner, first.To(-1, 2 * kFrame).Linear().OnComplete(chain));
  // An update at frame 3 starts a tween of its own.
  stage.owner->onUpdate = [&](Recorder&) {
    if (stage.engine.time().frameCount == 3)
      stage.tweens().Play(*stage.owner, updated.To(1, 2 * kFrame).Linear());
  };

  const struct {
    float inner, chained, updated, midway;
  } rows[] = {
      {0, -0.5f, 0, 0},           // frame 1
      {0, -1, 0, 0.25f},          // frame 2: the outer callbacks, the first tween's completion
      {1 / 3.f, 0, 0.5f, 0.75f},  // frame 3
      {2 / 3.f, 1, 1, 1},         // frame 4
      {1, 1, 1, 1},               // frame 5: the inner sequence ends
      {1, 1, 1, 1},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    stage.engine.RunFrame(kFrame);
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_NEAR(inner.value, rows[i].inner, kTolerance);
    EXPECT_NEAR(chained.value, rows[i].chained, kTolerance);
    EXPECT_NEAR(updated.value, rows[i].updated, kTolerance);
    EXPECT_NEAR(midway.value, rows[i].midway, kTolerance);
  }
  EXPECT_EQ(landedAtOnce, 7);
  EXPECT_THAT(stage.log, ElementsAre("outer@2", "inner start@2", "inner end@5"));
  EXPECT_EQ(stage.tweens().RunningCount(), 0u);
}

TEST(Tweens, RelativeStepStartsFromTheValueWhenTheStepBegins) {
  Stage stage;
  Probe& probe = *stage.probe[0];
  probe.value = 1;
  tempo::Sequence sequence;
  sequence.AppendInterval(3 * kFrame).Append(probe.By(2, 3 * kFrame));
  stage.tweens().Play(*stage.owner, std::move(sequence));
  stage.engine.RunFrame(kFrame);
  probe.value = 5;  // moved by something else while the sequence waits
  RunFrames(stage.engine, 6);
  EXPECT_EQ(probe.value, 7);
}

TEST(Tweens, WorkOfADestroyedOwnerIsDroppedWithoutRunning) {
  Stage stage;
  Probe& single = *stage.probe[0];
  Probe& stepped = *stage.probe[1];
  auto& doomed = stage.engine.CreateObject("doomed").AddComponent<Recorder>();
  stage.tweens().Play(doomed, single.To(1, 1).OnComplete(stage.Mark("single")));
  tempo::Sequence sequence;
  sequence.AppendInterval(6 * kFrame)
      .AppendCallback(stage.Mark("callback"))
      .Append(stepped.To(1, 3 * kFrame))
      .OnComplete(stage.Mark("sequence"));
  stage.tweens().Play(doomed, std::move(sequence));
  RunFrames(stage.engine, 2);

  stage.engine.Destroy(doomed.gameObject());
  stage.engine.RunFrame(kFrame);
  const float stoppedAt = single.value;
  EXPECT_GT(stoppedAt, 0);
  RunFrames(stage.engine, 40);
  EXPECT_EQ(single.value, stoppedAt);
  EXPECT_EQ(stepped.value, 0);
  EXPECT_THAT(stage.log, IsEmpty());
  EXPECT_EQ(stage.tweens().RunningCount(), 0u);
}

// The sequences below capture the old screen's component by reference on purpose: the sanitizer
// build fails if any of their steps runs after the screen is gone.
TEST(Tweens, PendingStepsOfAReplacedScreenAreDropped) {
  CallLog log;
  tempo::Engine engine;
  Probe* keptProbe = nullptr;
  tempo::Handle<Recorder> keeper;
  engine.RegisterScreen("Old", [&](tempo::Engine& e) {
    Recorder& stage = AddRecorder(e, log, "stage");
    Probe& oldProbe = stage.gameObject().AddComponent<Probe>();
    Recorder& kept = AddRecorder(e, log, "kept");
    keptProbe = &kept.gameObject().AddComponent<Probe>();
    e.KeepAcrossScreens(kept.gameObject());
    keeper = tempo::HandleTo(kept);
    stage.onStart = [&log, &keeper, keptProbe, oldProbe = &oldProbe](Recorder& self) {
      tempo::Engine& engine = self.engine();
      tempo::Sequence leave;
      leave.AppendCallback([&engine] { engine.LoadScreen("New"); })
          .AppendInterval(2 * kFrame)  // the frame after the one that asks for the new screen
          .AppendCallback([&self] {
            self.Write("touched after leaving");
            ++self.count;
          })
          .Append(oldProbe->To(1, 3 * kFrame))
          .OnComplete([&self] { self.Write("left"); });
      engine.tweens().Play(self, std::move(leave));

      // Work of a kept owner aimed at the old screen: its steps there do nothing, the rest runs.
      tempo::Sequence fromKept;
      fromKept.Append(oldProbe->To(1, 3 * kFrame))
          .AppendCallback([&log, target = tempo::HandleTo(self)] {
            log.push_back(target ? "old stage present" : "old stage absent");
          })
          .Append(keptProbe->To(2, 3 * kFrame))
          .OnComplete([&log] { log.push_back("kept sequence done"); });
      engine.tweens().Play(*keeper, std::move(fromKept));
    };
  });
  engine.RegisterScreen("New", [&](tempo::Engine& e) { AddRecorder(e, log, "new"); });
  ASSERT_TRUE(engine.StartWithScreen("Old"));
  engine.RunFrame(kFrame);
  EXPECT_EQ(engine.screenName(), "New");

  RunFrames(engine, 10);
  EXPECT_THAT(log, Not(Contains("stage.touched after leaving")));
  EXPECT_THAT(log, Not(Contains("stage.left")));
  EXPECT_THAT(log, Contains("old stage absent"));
  EXPECT_THAT(log, Contains("kept sequence done"));
  EXPECT_EQ(keptProbe->value, 2);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(engine.tweens().RunningCount(), 0u);
}

TEST(Tweens, AHandleStopsItsOwnTweenOrSequenceAloneWithoutCompletingIt) {
  Stage stage;
  Probe& single = *stage.probe[0];
  Probe& stepped = *stage.probe[1];
  Probe& other = *stage.probe[2];
  tempo::TweenHandle singleHandle =
      stage.tweens().Play(*stage.owner, single.To(1, 1).Linear().OnComplete(stage.Mark("single")));
  // A second tween on the same target, not stopped by the first one's handle.
  stage.tweens().Play(*stage.owner, other.To(1, 1).Linear().OnComplete(stage.Mark("other")));
  tempo::Sequence sequence;
  sequence.Append(stepped.To(1, 6 * kFrame).Linear().OnComplete(stage.Mark("step")))
      .AppendCallback(stage.Mark("callback"))
      .Append(stepped.To(5, 6 * kFrame))
      .OnComplete(stage.Mark("sequence"));
  tempo::TweenHandle sequenceHandle = stage.tweens().Play(*stage.owner, std::move(sequence));
  RunFrames(stage.engine, 3);
  EXPECT_TRUE(singleHandle.IsPlaying());
  EXPECT_TRUE(sequenceHandle.IsPlaying());

  singleHandle.Stop();
  sequenceHandle.Stop();
  EXPECT_FALSE(singleHandle.IsPlaying());
  EXPECT_FALSE(sequenceHandle.IsPlaying());
  EXPECT_NEAR(single.value, 0.1f, kTolerance);
  EXPECT_NEAR(stepped.value, 0.5f, kTolerance);
  RunFrames(stage.engine, 40);
  EXPECT_NEAR(single.value, 0.1f, kTolerance) << "left where it stood";
  EXPECT_NEAR(stepped.value, 0.5f, kTolerance);
  EXPECT_EQ(other.value, 1);
  EXPECT_THAT(stage.log, ElementsAre("other@30")) << "no step, callback or completion ran";

  // Ended or stopped, a handle stops nothing; an empty one neither.
  singleHandle.Stop();
  tempo::TweenHandle().Stop();
  tempo::TweenHandle instant = stage.tweens().Play(*stage.owner, single.To(3, 0));
  EXPECT_FALSE(instant.IsPlaying());
  EXPECT_EQ(single.value, 3);
}

TEST(Tweens, AHandleReadsAsNotPlayingOnceItsOwnerIsGone) {
  Stage stage;
  auto& doomed = stage.engine.CreateObject("doomed").AddComponent<Recorder>();
  tempo::TweenHandle handle = stage.tweens().Play(doomed, stage.probe[0]->To(1, 1));
  stage.engine.Destroy(doomed.gameObject());
  stage.engine.RunFrame(kFrame);
  EXPECT_FALSE(handle.IsPlaying());
  handle.Stop();
  EXPECT_EQ(stage.tweens().RunningCount(), 0u);
}

// Stopping by target reaches the steps of sequences, pending ones included; the rest of the
// sequence runs on with its callbacks and its own completion action.
TEST(Tweens, StopByTargetStopsTheTargetsStepsInsideSequencesToo) {
  Stage stage;
  Probe& stopped = *stage.probe[0];
  Probe& other = *stage.probe[1];
  tempo::Sequence sequence;
  sequence.Append(stopped.To(1, 6 * kFrame).Linear().OnComplete(stage.Mark("stopped step")))
      .Join(other.To(1, 6 * kFrame).Linear())
      .AppendCallback(stage.Mark("callback"))
      .Append(stopped.To(5, 3 * kFrame))
      .OnComplete(stage.Mark("sequence"));
  stage.tweens().Play(*stage.owner, std::move(sequence));
  RunFrames(stage.engine, 3);
  EXPECT_TRUE(stage.tweens().IsTweening(stopped));

  stage.tweens().Stop(stopped);
  EXPECT_FALSE(stage.tweens().IsTweening(stopped));
  EXPECT_TRUE(stage.tweens().IsTweening(other));
  RunFrames(stage.engine, 10);
  EXPECT_NEAR(stopped.value, 0.5f, kTolerance);
  EXPECT_EQ(other.value, 1);
  EXPECT_THAT(stage.log, ElementsAre("callback@6", "sequence@9"));
}

// One rule for a tween whose target is destroyed under it, alone or inside a sequence: it is
// dropped without its completion action.
TEST(Tweens, ATweenWhoseTargetIsDestroyedIsDroppedWithoutItsCompletion) {
  for (const bool inSequence : {false, true}) {
    SCOPED_TRACE(inSequence ? "inside a sequence" : "stand-alone");
    Stage stage;
    auto& target = stage.engine.CreateObject("target").AddComponent<Probe>();
    tempo::TweenSpec tween = target.To(1, 6 * kFrame).OnComplete(stage.Mark("tween"));
    if (inSequence) {
      tempo::Sequence sequence;
      sequence.Append(std::move(tween)).OnComplete(stage.Mark("sequence"));
      stage.tweens().Play(*stage.owner, std::move(sequence));
    } else {
      stage.tweens().Play(*stage.owner, std::move(tween));
    }
    RunFrames(stage.engine, 2);
    stage.engine.Destroy(target.gameObject());
    RunFrames(stage.engine, 10);
    EXPECT_THAT(stage.log, Not(Contains(testing::StartsWith("tween"))));
    EXPECT_EQ(stage.tweens().RunningCount(), 0u);
  }
}
