// Per-frame routines: when they run, and that they go with their owner.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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
using ::testing::IsSupersetOf;
using ::testing::Not;

namespace {

// Logs when the routine's frame is freed, run to its end or dropped.
struct Farewell {
  // Points to the test's own log, which each test declares before its engine: locals are destroyed
  // in reverse order, so the log is still there while the engine is torn down.
  CallLog* log;
  std::string text;
  ~Farewell() { log->push_back(text); }
};

// Writes "<name> <i>" before each of its waits and "<name> end" when it returns.
tempo::Routine Steps(CallLog* log, std::string name, int waits) {
  // A local of the coroutine lives in its frame, so it is destroyed when the body ends, after
  // "end" is logged, or when a suspended frame is dropped, in which case "end" is missing.
  Farewell farewell{log, name + " freed"};
  for (int i = 0; i < waits; ++i) {
    log->push_back(name + " " + std::to_string(i));
    co_await tempo::NextFrame{};
  }
  log->push_back(name + " end");
}

// Stops every routine of its owner, itself included, from inside.
tempo::Routine StopsItsOwner(CallLog* log, tempo::Component* owner) {
  log->push_back("stopper 0");
  co_await tempo::NextFrame{};
  // This frame is executing, so the call cannot free it yet; the routine runs on to its next wait
  // and is dropped there, and "stopper 2" is never logged.
  owner->engine().routines().StopAll(*owner);
  log->push_back("stopper 1");
  co_await tempo::NextFrame{};
  log->push_back("stopper 2");
}

void StartSteps(Recorder& owner, CallLog& log, std::string name, int waits) {
  owner.engine().routines().Start(owner, Steps(&log, std::move(name), waits));
}

}  // namespace

TEST(Routines, RunAtOnceToTheFirstWaitThenResumeOncePerFrameAfterUpdatesAndTweens) {
  CallLog log;
  tempo::Engine engine;
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    Recorder& owner = AddRecorder(e, log, "owner");
    auto& probe = owner.gameObject().AddComponent<Probe>();
    probe.log = &log;
    owner.logUpdates = true;
    owner.onAwake = [&](Recorder& self) { StartSteps(self, log, "early", 1); };
    // probe is itself a reference, so capturing it by reference binds to the component, not to a
    // variable that is gone when the screen function returns.
    owner.onUpdate = [&log, &probe](Recorder& self) {
      // Without this check every frame would start another routine and another tween.
      if (self.engine().time().frameCount != 1) return;
      StartSteps(self, log, "late", 2);
      self.engine().tweens().Play(self, probe.To(1, 1).Linear());
    };
  });
  ASSERT_TRUE(engine.StartWithScreen("A"));
  EXPECT_THAT(log, ElementsAre("owner.Awake", "early 0", "owner.OnEnable"));

  // Within a frame the order is update, tween, routines. late starts during the update of frame 1
  // and is not resumed in that same frame, although early is; its "1" and "end" come in frames 2
  // and 3.
  const std::vector<CallLog> frames{
      {"owner.Start", "owner.Update", "late 0", "tween", "early end", "early freed"},
      {"owner.Update", "tween", "late 1"},
      {"owner.Update", "tween", "late end", "late freed"},
      {"owner.Update", "tween"},
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    log.clear();
    engine.RunFrame(kFrame);
    EXPECT_EQ(log, frames[i]) << "frame " << i + 1;
  }
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST(Routines, RoutineIsDroppedUnrunOnceItsOwnerIsDestroyed) {
  CallLog log;
  tempo::Engine engine;
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    AddRecorder(e, log, "doomed").onAwake = [&](Recorder& self) {
      StartSteps(self, log, "doomed", 10);
    };
    AddRecorder(e, log, "survivor").onAwake = [&](Recorder& self) {
      StartSteps(self, log, "survivor", 10);
    };
  });
  ASSERT_TRUE(engine.StartWithScreen("A"));
  engine.RunFrame(kFrame);
  engine.Destroy(*engine.roots().front());
  // Cleared after Destroy, so the single "doomed freed" expected below has to come from a later
  // frame, not from that call. After one frame the survivor stands at 1, hence it reaches 2 to 5
  // in the next four.
  log.clear();

  RunFrames(engine, 4);
  EXPECT_THAT(log, Not(Contains("doomed 3")));
  EXPECT_THAT(log, Not(Contains("doomed end")));
  EXPECT_EQ(std::count(log.begin(), log.end(), "doomed freed"), 1);
  EXPECT_THAT(log, IsSupersetOf({"survivor 2", "survivor 5"}));
  EXPECT_EQ(engine.routines().RunningCount(), 1u);
}

TEST(Routines, StopAllEndsTheOwnersRoutinesOnlyFromOutsideAndFromInside) {
  CallLog log;
  tempo::Engine engine;
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    a = &e.CreateObject("a").AddComponent<Recorder>();
    b = &e.CreateObject("b").AddComponent<Recorder>();
  });
  ASSERT_TRUE(engine.StartWithScreen("A"));
  StartSteps(*a, log, "a1", 10);
  engine.routines().Start(*a, StopsItsOwner(&log, a));
  StartSteps(*b, log, "b1", 10);
  log.clear();

  engine.RunFrame(kFrame);
  // a1 was started first and resumes first. The stopper then frees it while it waits, before
  // logging "stopper 1", and goes itself at its next wait; b1 has another owner and is untouched.
  EXPECT_THAT(log, ElementsAre("a1 1", "a1 freed", "stopper 1", "b1 1"));
  EXPECT_EQ(engine.routines().RunningCount(), 1u);

  log.clear();
  engine.RunFrame(kFrame);
  engine.routines().StopAll(*b);
  EXPECT_THAT(log, ElementsAre("b1 2", "b1 freed"));
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
  log.clear();
  RunFrames(engine, 2);
  EXPECT_THAT(log, IsEmpty());
}

TEST(Routines, ReplacedScreenTakesItsRoutinesAlongAndTheNewScreensResumeTheNextFrame) {
  CallLog log;
  tempo::Engine engine;
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    AddRecorder(e, log, "old").onAwake = [&](Recorder& self) { StartSteps(self, log, "old", 10); };
  });
  engine.RegisterScreen("B", [&](tempo::Engine& e) {
    AddRecorder(e, log, "new").onAwake = [&](Recorder& self) { StartSteps(self, log, "new", 2); };
  });
  ASSERT_TRUE(engine.StartWithScreen("A"));
  engine.RunFrame(kFrame);
  engine.LoadScreen("B");
  log.clear();

  engine.RunFrame(kFrame);
  // LoadScreen only asks for the change: the old routine still gets its turn in this frame, then
  // its screen goes and its frame is freed after OnDestroy. The new routine starts in Awake and
  // logs 0 here, but reaches 1 only in the next frame.
  EXPECT_THAT(log, ElementsAre("old 2", "old.OnDisable", "old.OnDestroy", "old freed", "new.Awake",
                               "new 0", "new.OnEnable"));
  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_THAT(log, ElementsAre("new.Start", "new 1"));
  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_THAT(log, ElementsAre("new end", "new freed"));
}

namespace {

// Stops every routine of `victim` at once, before its first wait.
tempo::Routine StopsAnother(CallLog* log, tempo::Component* victim) {
  log->push_back("second stops first");
  victim->engine().routines().StopAll(*victim);
  // Makes the function a coroutine although it never waits.
  co_return;
}

// Starts a routine of another owner, which stops this one's owner while this one runs.
tempo::Routine StartsItsOwnStopper(CallLog* log, tempo::Component* owner, tempo::Component* other,
                                   bool waitFirst) {
  Farewell farewell{log, "first freed"};
  if (waitFirst) co_await tempo::NextFrame{};
  // Start runs the other routine at once, so this one's owner is stopped before the call returns,
  // while this frame is still in use.
  owner->engine().routines().Start(*other, StopsAnother(log, owner));
  log->push_back("first goes on");
  co_await tempo::NextFrame{};
  log->push_back("first resumed");
}

}  // namespace

// The routine that is stopped from a routine it started runs on to its next wait (its frame is
// in use up to there) and is freed then, whether it was in its first run or resumed by a frame.
TEST(Routines, ARoutineStoppedByARoutineItStartedEndsAtItsNextWait) {
  for (const bool waitFirst : {false, true}) {
    SCOPED_TRACE(waitFirst ? "resumed by a frame" : "in its first run");
    CallLog log;
    tempo::Engine engine;
    Recorder* first = nullptr;
    Recorder* second = nullptr;
    engine.RegisterScreen("A", [&](tempo::Engine& e) {
      first = &e.CreateObject("first").AddComponent<Recorder>();
      second = &e.CreateObject("second").AddComponent<Recorder>();
    });
    ASSERT_TRUE(engine.StartWithScreen("A"));
    engine.routines().Start(*first, StartsItsOwnStopper(&log, first, second, waitFirst));
    // With waitFirst false the first two lines are logged before any frame runs, otherwise during
    // the first one; the frames left over show that nothing resumes again.
    RunFrames(engine, 3);
    EXPECT_THAT(log, ElementsAre("second stops first", "first goes on", "first freed"));
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
  }
}
