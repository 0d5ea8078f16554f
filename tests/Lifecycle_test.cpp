// Objects and their lifetime: the order of the lifecycle steps across a screen load, deferred
// destruction, handles that read as absent, objects kept across screens, copies of objects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "CoreFixtures.hpp"

using coretest::AddRecorder;
using coretest::CallLog;
using coretest::ErrorLines;
using coretest::FindRecorder;
using coretest::kFrame;
using coretest::Probe;
using coretest::Recorder;
using coretest::RunFrames;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

// The labels whose entry for this step is in the log, in log order.
CallLog LabelsOfStep(const CallLog& log, const std::string& step) {
  // Entries read "label.Step", so for "Start" the entry "early.Start" gives "early". The dot is
  // part of the suffix, which keeps a step from matching the tail of a longer step name.
  CallLog labels;
  const std::string suffix = "." + step;
  for (const std::string& entry : log) {
    if (entry.ends_with(suffix)) labels.push_back(entry.substr(0, entry.size() - suffix.size()));
  }
  return labels;
}

// A missing entry gives -1, which is less than any real index. An order check with EXPECT_LT would
// therefore pass when its first entry is absent, so the tests that use it also check that the
// entries are there.
std::ptrdiff_t IndexOf(const CallLog& log, const std::string& entry) {
  const auto it = std::find(log.begin(), log.end(), entry);
  return it == log.end() ? -1 : it - log.begin();
}

// The entries from `from` up to but not including `to`. Both ends are cut to the log's size, so a
// log that came out too short gives a shorter slice instead of reading past its end; `from` must
// not exceed `to`.
CallLog Slice(const CallLog& log, std::size_t from, std::size_t to) {
  return CallLog(log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())),
                 log.begin() + static_cast<std::ptrdiff_t>(std::min(to, log.size())));
}

// A single-instance field of the kind the game's managers keep.
class Manager : public tempo::ComponentOf<Manager> {
 public:
  // Static, so it outlives each engine and is shared by the tests of this program. Being a handle,
  // it can read as absent once its component is gone, where a plain pointer would dangle.
  static tempo::Handle<Manager> manager;
  std::string_view TypeName() const override { return "Manager"; }
  void Awake() override { manager = tempo::HandleTo(*this); }
};
tempo::Handle<Manager> Manager::manager;

}  // namespace

TEST(Lifecycle, ScreenLoadCreatesEveryComponentInExecutionOrderBeforeAnyStart) {
  // The log is declared before the engine so that it is destroyed after it: recorders still write
  // their last steps into it while the engine goes down. The other tests keep the same order.
  CallLog log;
  tempo::Engine engine;
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    AddRecorder(e, log, "first");
    // Created second but given a lower execution order, so it has to wake first. The others share
    // the default and wake in the order they were created.
    AddRecorder(e, log, "early").SetExecutionOrder(-5);
    Recorder& parent = AddRecorder(e, log, "parent");
    AddRecorder(e, log, "child", &parent.gameObject());
    // These two differ: a disabled component on an active object still gets Awake, but no OnEnable
    // or Start, while an inactive object gets no step at all. Both are switched off inside the
    // builder, before the load wakes anything.
    AddRecorder(e, log, "off").SetEnabled(false);
    AddRecorder(e, log, "sleeper").gameObject().SetActive(false);
  });
  ASSERT_TRUE(engine.StartWithScreen("A"));

  // The order is checked exactly for Awake only; for OnEnable the test asks which components get
  // it, and below that each comes after its own Awake.
  EXPECT_THAT(LabelsOfStep(log, "Awake"), ElementsAre("early", "first", "parent", "child", "off"));
  EXPECT_THAT(LabelsOfStep(log, "OnEnable"),
              UnorderedElementsAre("early", "first", "parent", "child"));
  for (const char* label : {"early", "first", "parent", "child"}) {
    EXPECT_LT(IndexOf(log, std::string(label) + ".Awake"),
              IndexOf(log, std::string(label) + ".OnEnable"))
        << label;
  }
  EXPECT_THAT(LabelsOfStep(log, "Start"), IsEmpty()) << "Start waits for the first frame";

  // Marks where the load's entries end, so that the slice after the frame holds only what the
  // frame added.
  const std::size_t created = log.size();
  engine.RunFrame(kFrame);
  EXPECT_THAT(Slice(log, created, log.size()),
              UnorderedElementsAre("early.Start", "first.Start", "parent.Start", "child.Start"));

  // The object that was off at load is created only once it is switched on.
  log.clear();
  // Awake and OnEnable run inside SetActive itself, with no frame needed, while Start still waits
  // for the next frame.
  FindRecorder(engine, "sleeper")->gameObject().SetActive(true);
  EXPECT_THAT(log, ElementsAre("sleeper.Awake", "sleeper.OnEnable"));
  engine.RunFrame(kFrame);
  EXPECT_THAT(log, ElementsAre("sleeper.Awake", "sleeper.OnEnable", "sleeper.Start"));
}

TEST(Lifecycle, ScreenReplacementTearsTheOldScreenDownAtTheEndOfTheFrameBeforeTheNewOneWakes) {
  CallLog log;
  tempo::Engine engine;
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    // The loader's own updates are not logged, since logUpdates is set for "a" alone. It is
    // created first, so its Update asks for the load before "a" has updated in that frame.
    AddRecorder(e, log, "loader").onUpdate = [](Recorder& self) {
      if (self.engine().time().frameCount == 2) self.engine().LoadScreen("B");
    };
    AddRecorder(e, log, "a").logUpdates = true;
  });
  engine.RegisterScreen("B", [&](tempo::Engine& e) { AddRecorder(e, log, "b"); });
  ASSERT_TRUE(engine.StartWithScreen("A"));
  engine.RunFrame(kFrame);
  log.clear();

  engine.RunFrame(kFrame);
  // One update, two OnDisable, two OnDestroy, then Awake and OnEnable of the new screen make 7.
  // The count must hold before the log is indexed and sliced below.
  ASSERT_EQ(log.size(), 7u) << testing::PrintToString(log);
  EXPECT_EQ(log[0], "a.Update") << "the rest of the frame runs on the old screen";
  // The order within a step is left open, but the slices require both OnDisable calls to come
  // before either OnDestroy.
  EXPECT_THAT(Slice(log, 1, 3), UnorderedElementsAre("loader.OnDisable", "a.OnDisable"));
  EXPECT_THAT(Slice(log, 3, 5), UnorderedElementsAre("loader.OnDestroy", "a.OnDestroy"));
  EXPECT_THAT(Slice(log, 5, 7), ElementsAre("b.Awake", "b.OnEnable"));
  EXPECT_EQ(engine.screenName(), "B");

  log.clear();
  engine.RunFrame(kFrame);
  // The new screen woke at the end of the last frame, so its Start falls in this one.
  EXPECT_THAT(log, ElementsAre("b.Start"));
}

TEST(Lifecycle, QuitHandlersRunOnceForEveryCreatedComponent) {
  CallLog log;
  tempo::Engine engine;
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    AddRecorder(e, log, "a");
    // Its object is inactive from the start, so it is never created in the lifecycle's sense and
    // must be missing from the quit entries.
    AddRecorder(e, log, "sleeper").gameObject().SetActive(false);
    e.KeepAcrossScreens(AddRecorder(e, log, "kept").gameObject());
  });
  ASSERT_TRUE(engine.StartWithScreen("A"));
  engine.RunFrame(kFrame);
  log.clear();

  // Called twice on purpose: the second call must add nothing, or each label would appear twice in
  // the log.
  engine.RunQuitHandlers();
  engine.RunQuitHandlers();
  EXPECT_THAT(log, UnorderedElementsAre("a.OnApplicationQuit", "kept.OnApplicationQuit"));
}

TEST(Lifecycle, DestroyedObjectStaysForTheRestOfTheFrameAndIsGoneAfterIt) {
  CallLog log;
  tempo::Engine engine;
  // Kept outside the engine so that the test can still ask about the objects after they are gone.
  tempo::Handle<tempo::GameObject> victim, child;
  tempo::Handle<Recorder> victimRecorder;
  bool witnessSawVictimAfterDestroy = false;
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    Recorder& killer = AddRecorder(e, log, "killer");
    Recorder& doomed = AddRecorder(e, log, "victim");
    // Created after the killer and therefore updated after it, so in frame 2 it looks at the
    // handles when the destruction has been asked for but not yet carried out.
    AddRecorder(e, log, "witness").onUpdate = [&](Recorder& self) {
      if (self.engine().time().frameCount == 2) {
        witnessSawVictimAfterDestroy = victim && child && victimRecorder;
      }
    };
    victim = doomed.gameObject().handle();
    victimRecorder = tempo::HandleTo(doomed);
    child = AddRecorder(e, log, "child", &doomed.gameObject()).gameObject().handle();
    killer.onUpdate = [&](Recorder& self) {
      // Frame 2 and no other: by then all have started, and dereferencing the handles in a later
      // frame would reach for objects that are gone.
      if (self.engine().time().frameCount != 2) return;
      // Twice, and the child on its own too: each still goes once.
      self.engine().Destroy(*victim);
      self.engine().Destroy(*victim);
      self.engine().Destroy(*child);
      EXPECT_TRUE(victim && victim->IsDestroyRequested());
    };
  });
  ASSERT_TRUE(engine.StartWithScreen("A"));
  engine.RunFrame(kFrame);
  log.clear();

  engine.RunFrame(kFrame);
  EXPECT_TRUE(witnessSawVictimAfterDestroy);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(child);
  EXPECT_FALSE(victimRecorder);
  // Four entries for two objects, although the child was reached through its parent's two requests
  // and one of its own.
  EXPECT_THAT(log, UnorderedElementsAre("victim.OnDisable", "child.OnDisable", "victim.OnDestroy",
                                        "child.OnDestroy"));
  // The whole tree is disabled before any of it is destroyed, so an OnDestroy can count on its
  // children having been switched off.
  EXPECT_LT(IndexOf(log, "child.OnDisable"), IndexOf(log, "victim.OnDestroy"));
  // The killer and the witness remain; the child was not a root and went with its parent.
  EXPECT_EQ(engine.roots().size(), 2u);
  EXPECT_EQ(FindRecorder(engine, "child"), nullptr);

  log.clear();
  // Two more frames show that no request is left over to act again.
  RunFrames(engine, 2);
  EXPECT_THAT(log, IsEmpty());
}

TEST(Lifecycle, SingleInstanceFieldReadsAbsentOnTheNextScreenWhileKeptObjectsLiveOn) {
  CallLog log;
  tempo::Engine engine;
  // An earlier test in the same process could have left a value in this static field.
  Manager::manager = nullptr;
  // Starts as true, so that false afterwards proves both that b's Awake ran and that it found the
  // manager absent.
  bool managerSeenOnB = true;
  tempo::Handle<Recorder> kept;
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    e.CreateObject("PlayManager").AddComponent<Manager>();
    Recorder& keeper = AddRecorder(e, log, "kept");
    keeper.logUpdates = true;
    AddRecorder(e, log, "keptChild", &keeper.gameObject());
    // Only the parent is named here; the child has to stay because it belongs to it.
    e.KeepAcrossScreens(keeper.gameObject());
    kept = tempo::HandleTo(keeper);
  });
  engine.RegisterScreen("B", [&](tempo::Engine& e) {
    AddRecorder(e, log, "b").onAwake = [&](Recorder&) {
      managerSeenOnB = Manager::manager.IsAlive();
    };
  });
  ASSERT_TRUE(engine.StartWithScreen("A"));
  EXPECT_TRUE(Manager::manager);
  engine.RunFrame(kFrame);
  // Asked for between two frames, yet the swap still waits for the end of the next one. That is
  // why the kept object updates once before b wakes.
  engine.LoadScreen("B");
  log.clear();

  engine.RunFrame(kFrame);
  EXPECT_FALSE(managerSeenOnB);
  EXPECT_FALSE(Manager::manager);
  EXPECT_TRUE(kept);
  EXPECT_NE(FindRecorder(engine, "keptChild"), nullptr);
  // The kept object shows no OnDisable or second Awake: it passes from one screen to the other
  // without a lifecycle step.
  EXPECT_THAT(log, ElementsAre("kept.Update", "b.Awake", "b.OnEnable"));

  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_THAT(log, UnorderedElementsAre("kept.Update", "b.Start"));
}

TEST(Lifecycle, UnknownScreenNameIsAnErrorAndChangesNothing) {
  CallLog log;
  tempo::Engine engine;
  ErrorLines errors(engine);
  engine.RegisterScreen("A", [&](tempo::Engine& e) { AddRecorder(e, log, "a"); });
  engine.RegisterScreen("B", [&](tempo::Engine& e) { AddRecorder(e, log, "b"); });
  // Refused before any screen is loaded, and the engine can still be started afterwards. This
  // gives the first of the error lines counted below.
  EXPECT_FALSE(engine.StartWithScreen("Nowhere"));
  ASSERT_TRUE(engine.StartWithScreen("A"));
  engine.RunFrame(kFrame);
  log.clear();

  engine.LoadScreen("Nowhere");
  RunFrames(engine, 2);
  EXPECT_EQ(engine.screenName(), "A");
  EXPECT_THAT(log, IsEmpty());
  // One line from the refused start and one from the refused load. The two frames in between add
  // none, so the request is not tried again.
  ASSERT_EQ(errors.lines.size(), 2u);
  EXPECT_THAT(errors.lines[1], HasSubstr("Nowhere"));

  // Nor does it cancel a valid load asked for earlier in the frame.
  engine.LoadScreen("B");
  // The unknown name is turned down on the spot, so the earlier request for B stands and the third
  // error line is the only trace.
  engine.LoadScreen("Nowhere");
  engine.RunFrame(kFrame);
  EXPECT_EQ(engine.screenName(), "B");
  EXPECT_EQ(errors.lines.size(), 3u);
}

TEST(Lifecycle, InstantiateCopiesTheObjectWithItsComponentsAndChildrenAndCreatesTheCopy) {
  CallLog log;
  tempo::Engine engine;
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    Recorder& original = AddRecorder(e, log, "t");
    // Set to values other than the defaults, so that finding them in the copy shows they were
    // carried over.
    original.count = 7;
    original.gameObject().SetTag("Enemy");
    Recorder& child = AddRecorder(e, log, "tc", &original.gameObject());
    child.gameObject().AddComponent<Probe>().value = 2.5f;
  });
  ASSERT_TRUE(engine.StartWithScreen("A"));
  engine.RunFrame(kFrame);
  log.clear();

  // Looked up before copying, since afterwards two objects answer to the label "t".
  tempo::GameObject& original = FindRecorder(engine, "t")->gameObject();
  tempo::GameObject& copy = engine.Instantiate(original);
  // The copy's log and label are copied as well, so it writes to the same log under the same
  // names. The original woke before the log was cleared, so these entries are the copy's: parent
  // first, then child, at once and outside a frame.
  EXPECT_THAT(log, ElementsAre("t.Awake", "t.OnEnable", "tc.Awake", "tc.OnEnable"));
  EXPECT_EQ(engine.roots().back().get(), &copy);
  EXPECT_EQ(copy.name(), "t");
  EXPECT_EQ(copy.tag(), "Enemy");
  auto* copiedRecorder = copy.GetComponent<Recorder>();
  ASSERT_NE(copiedRecorder, nullptr);
  EXPECT_NE(copiedRecorder, original.GetComponent<Recorder>());
  EXPECT_EQ(&copiedRecorder->gameObject(), &copy);
  EXPECT_EQ(copiedRecorder->count, 7);

  ASSERT_EQ(copy.ChildCount(), 1u);
  tempo::GameObject& copiedChild = *copy.Child(0);
  // The child's parent must be the new object: a link copied as it was would still point into the
  // original.
  EXPECT_EQ(copiedChild.parent(), &copy);
  ASSERT_NE(copiedChild.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(copiedChild.GetComponent<Probe>()->value, 2.5f);
  // Written through the copy and then read through the original, which would show the change if
  // the two shared a component.
  copiedChild.GetComponent<Probe>()->value = 9;
  copiedRecorder->count = 1;
  EXPECT_EQ(original.Child(0)->GetComponent<Probe>()->value, 2.5f) << "a copy, not a share";
  EXPECT_EQ(original.GetComponent<Recorder>()->count, 7);

  log.clear();
  engine.RunFrame(kFrame);
  // One Start for each label: the originals had theirs in the first frame and must not start
  // again.
  EXPECT_THAT(log, UnorderedElementsAre("t.Start", "tc.Start"));
}

namespace {

// Leaves an object with a Recorder behind when it is disabled or destroyed, as an effect left
// on the spot does; an endless one leaves another of its kind with it.
class LeavesSomethingBehind : public tempo::ComponentOf<LeavesSomethingBehind> {
 public:
  std::string_view TypeName() const override { return "LeavesSomethingBehind"; }
  CallLog* log = nullptr;
  // Chooses the step in which the object is left, OnDisable or else OnDestroy. Exactly one of the
  // two acts, so each component leaves one object when it is torn down.
  bool onDisable = false;
  bool endless = false;
  void OnDisable() override {
    if (onDisable) Leave();
  }
  void OnDestroy() override {
    if (!onDisable) Leave();
  }

 private:
  void Leave() const {
    tempo::GameObject& left = engine().CreateObject("left");
    // Set up before it is attached: attaching wakes it.
    auto recorder = std::make_unique<Recorder>();
    recorder->log = log;
    recorder->label = "left";
    left.AttachComponent(std::move(recorder));
    if (!endless) return;
    // Copied from this one, so the next also has endless set and the same log, and does the same
    // in its turn. Each round of teardown thereby makes work for another.
    auto again = std::make_unique<LeavesSomethingBehind>(*this);
    left.AttachComponent(std::move(again));
  }
};

}  // namespace

// Nothing that goes at the end of the frame starts or updates after it was destroyed: not an
// object destroyed in its own Awake (a second single instance), not the children of a destroyed
// parent.
TEST(Lifecycle, WhatIsDestroyedNeitherStartsNorUpdatesForTheRestOfTheFrame) {
  struct Case {
    const char* name;
    // Builds a screen whose "victim" object goes in the screen's first frame (frame 1).
    std::function<void(tempo::Engine&, CallLog&)> build;
    // True only where the victim has had its first Start before its parent is destroyed; the check
    // for a missing Start is then skipped.
    bool startsBeforeItGoes = false;
  };
  const Case cases[] = {
      {"destroyed in its own Awake",
       [](tempo::Engine& e, CallLog& log) {
         // Destroy is called while the screen is still being loaded, before any frame has run.
         AddRecorder(e, log, "victim").onAwake = [](Recorder& self) {
           self.engine().Destroy(self.gameObject());
         };
       }},
      {"child of a parent destroyed in its Awake",
       [](tempo::Engine& e, CallLog& log) {
         Recorder& parent = AddRecorder(e, log, "parent");
         parent.onAwake = [](Recorder& self) { self.engine().Destroy(self.gameObject()); };
         AddRecorder(e, log, "victim", &parent.gameObject());
       }},
      {"child of a parent destroyed by an earlier Start",
       [](tempo::Engine& e, CallLog& log) {
         Recorder& killer = AddRecorder(e, log, "killer");
         Recorder& parent = AddRecorder(e, log, "parent");
         // The killer is created first, so its Start comes before those of the parent and the
         // victim in the same frame. The reference is used only in that one Start, while the
         // parent still exists.
         killer.onStart = [&parent](Recorder& self) { self.engine().Destroy(parent.gameObject()); };
         AddRecorder(e, log, "victim", &parent.gameObject());
       }},
      {"child of a parent destroyed by an earlier Update",
       [](tempo::Engine& e, CallLog& log) {
         Recorder& killer = AddRecorder(e, log, "killer");
         Recorder& parent = AddRecorder(e, log, "parent");
         // Its Update comes before the victim's, which has started by then.
         killer.onUpdate = [parent = parent.gameObject().handle()](Recorder& self) {
           if (parent) self.engine().Destroy(*parent);
         };
         AddRecorder(e, log, "victim", &parent.gameObject());
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    tempo::Engine engine;
    engine.RegisterScreen("A", [&](tempo::Engine& e) { c.build(e, log); });
    ASSERT_TRUE(engine.StartWithScreen("A"));
    // Still found even if it was destroyed in its Awake, since the object stays until the end of
    // the first frame.
    Recorder* victim = FindRecorder(engine, "victim");
    ASSERT_NE(victim, nullptr);
    victim->logUpdates = true;
    // The first frame carries out the removal; the second would show an update by anything that
    // stayed behind.
    RunFrames(engine, 2);
    if (!c.startsBeforeItGoes) {
      EXPECT_THAT(log, Not(Contains("victim.Start")));
    }
    EXPECT_THAT(log, Not(Contains("victim.Update")));
    // Shows that the victim really went through its teardown, so the missing Start and Update are
    // not due to an object that was never there.
    EXPECT_THAT(log, Contains("victim.OnDestroy"));
    EXPECT_EQ(FindRecorder(engine, "victim"), nullptr);
  }
}

// What the teardown of a screen (or of the whole engine) creates goes through the whole
// lifecycle too instead of being freed unseen.
TEST(Lifecycle, AnObjectCreatedDuringTeardownGetsItsOnDisableAndOnDestroy) {
  struct Case {
    const char* name;
    bool fromOnDisable;
    bool replaceScreen;  // else the engine itself goes
  };
  const Case cases[] = {
      {"made in OnDestroy, screen replaced", false, true},
      {"made in OnDisable, screen replaced", true, true},
      {"made in OnDestroy, engine shut down", false, false},
      {"made in OnDisable by a kept object, engine shut down", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    {
      // An inner scope, so that the engine is destroyed before the log is checked. The shutdown
      // cases get their entries from that destruction.
      tempo::Engine engine;
      engine.RegisterScreen("A", [&](tempo::Engine& e) {
        tempo::GameObject& leaver = e.CreateObject("leaver");
        auto& leaves = leaver.AddComponent<LeavesSomethingBehind>();
        leaves.log = &log;
        leaves.onDisable = c.fromOnDisable;
        // In the shutdown cases the leaver is kept across screens, which covers kept objects as
        // well as those of a screen.
        if (!c.replaceScreen) e.KeepAcrossScreens(leaver);
      });
      // Empty, so that any root left after the swap must come from the old screen or its teardown.
      engine.RegisterScreen("B", [](tempo::Engine&) {});
      ASSERT_TRUE(engine.StartWithScreen("A"));
      engine.RunFrame(kFrame);
      if (c.replaceScreen) {
        engine.LoadScreen("B");
        engine.RunFrame(kFrame);
        EXPECT_EQ(FindRecorder(engine, "left"), nullptr) << "it went with the old screen";
        EXPECT_TRUE(engine.roots().empty());
      }
    }
    // The same four entries in every case: the object wakes and goes without a Start, as no frame
    // runs while it exists.
    EXPECT_THAT(log,
                ElementsAre("left.Awake", "left.OnEnable", "left.OnDisable", "left.OnDestroy"));
  }
}

TEST(Lifecycle, ATeardownThatAlwaysCreatesMoreEndsAndSaysSo) {
  CallLog log;
  tempo::Engine engine;
  ErrorLines errors(engine);
  engine.RegisterScreen("A", [&](tempo::Engine& e) {
    auto& leaves = e.CreateObject("leaver").AddComponent<LeavesSomethingBehind>();
    leaves.log = &log;
    leaves.endless = true;
  });
  engine.RegisterScreen("B", [](tempo::Engine&) {});
  ASSERT_TRUE(engine.StartWithScreen("A"));
  // The swap happens at the end of the one frame below. With an endless chain this returns only
  // because the engine stops the teardown after some number of rounds.
  engine.LoadScreen("B");
  engine.RunFrame(kFrame);

  EXPECT_EQ(engine.screenName(), "B");
  EXPECT_TRUE(engine.roots().empty());
  // The number of rounds is left open. What matters is that some objects woke and that each of
  // them was destroyed.
  const auto awoken = std::count(log.begin(), log.end(), "left.Awake");
  EXPECT_GT(awoken, 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "left.OnDestroy"), awoken)
      << "whatever was woken was destroyed too";
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_THAT(errors.lines[0], HasSubstr("torn down"));
}

// An Update that switches an object off, or one of its parents, keeps that object's Update from
// running later in the same frame; switched on again, it updates from the next frame.
TEST(Lifecycle, AnObjectSwitchedOffByAnEarlierUpdateIsNotUpdatedInThatFrame) {
  // Two passes over the same screen: first the victim is switched off itself, then its parent,
  // which has to stop the victim just as well.
  for (const bool offAbove : {false, true}) {
    SCOPED_TRACE(offAbove ? "its parent switched off" : "itself switched off");
    CallLog log;
    tempo::Engine engine;
    engine.RegisterScreen("A", [&](tempo::Engine& e) {
      Recorder& killer = AddRecorder(e, log, "killer");
      Recorder& parent = AddRecorder(e, log, "parent");
      Recorder& victim = AddRecorder(e, log, "victim", &parent.gameObject());
      tempo::GameObject& off = offAbove ? parent.gameObject() : victim.gameObject();
      // The killer is created first and so updates before the victim, which makes the switch land
      // earlier in the same frame. Both objects last as long as the engine, so the reference stays
      // good.
      killer.onUpdate = [&off](Recorder& self) {
        if (self.engine().time().frameCount == 2) off.SetActive(false);
        if (self.engine().time().frameCount == 3) off.SetActive(true);
      };
    });
    ASSERT_TRUE(engine.StartWithScreen("A"));
    FindRecorder(engine, "victim")->logUpdates = true;
    RunFrames(engine, 1);
    // A baseline: the victim does update in frame 1, without which its absence below would prove
    // nothing.
    EXPECT_THAT(log, Contains("victim.Update"));
    log.clear();
    RunFrames(engine, 2);  // off in frame 2; on again in frame 3, after that frame set out
    // Covers both frames: off in frame 2, and in frame 3 not yet updated although it was switched
    // on before its turn.
    EXPECT_THAT(log, Not(Contains("victim.Update")));
    log.clear();
    RunFrames(engine, 1);
    EXPECT_THAT(log, Contains("victim.Update"));
  }
}
