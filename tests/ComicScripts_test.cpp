// The three comic scripts run through their step tables as the game's story is written: by
// time, by clicks, with every panel hidden at creation, and with a refused hand-over.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ComicScreen.hpp"
#include "game/comic/ComicManager.hpp"
#include "game/comic/ComicManagerTest.hpp"
#include "game/comic/ComicManagerTitle.hpp"

namespace {

using namespace comictest;

// ---------------------------------------------------------------------------------------------
// The step tables as the game's story is written

// Where a panel stands and how opaque it is when a step ends; NaN: not looked at.
struct PanelEnd {
  int step;
  std::string_view key;
  float x, y;
  float alpha = NAN;
};

struct StepRow {
  float time;  // how long the step stays without clicks; the hand-over rows last none
  Events events;
  Keys shown;  // at the end of the step
};

struct ScriptTable {
  std::vector<StepRow> steps;  // the last is the hand-over
  std::vector<PanelEnd> ends;
};

constexpr float X = kLaidOut.x, Y = kLaidOut.y;

ScriptTable StoryTable() {
  return {
      {
          {1.5f, {"play TwinsSwing", "FadeIn 1 black"}, {"bg"}},
          {0.5f, {}, {"bg", "c1_2"}},
          {15, {"play Vm001_049"}, {"bg", "c1_2", "w1"}},
          {0.5f, {}, {"bg", "c1_2", "w1", "c1_1"}},
          {10, {"play Vm001_050"}, {"bg", "c1_2", "c1_1", "w2"}},
          {0.5f, {}, {"bg", "c1_2", "c1_1", "w2", "s_1"}},
          {14, {"play Vm001_051"}, {"s_1", "w3"}},
          {10, {"play Vm001_052"}, {"s_1", "w3", "w4"}},
          {0.5f, {}, {"s_1", "w3", "w4", "s_2"}},
          {10, {"play Vm001_053"}, {"s_2", "w5"}},
          {12, {"play Vm001_054"}, {"s_2", "w5", "w6", "heart"}},
          {0, {"stop Voice", "SwitchToPlayMode"}, {}},
      },
      {
          {1, "c1_2", X, Y},
          {2, "w1", X, Y},
          {3, "c1_1", X, Y},
          {4, "w2", X + 15, Y + 15},
          {5, "bg", X, Y, 0},
          {5, "c1_2", X, Y, 0},
          {5, "w2", X + 15, Y + 15, 0},
          {5, "s_1", X, Y, 1},
          {6, "w3", X, Y},
          {7, "w4", X, Y},
          {8, "w4", X, Y, 0},
          {8, "s_2", X, Y, 1},
          {9, "w5", X, Y},
          {10, "w6", X, Y},
          {10, "heart", X, Y, 0},  // it arrived 1.5 s into the step, then faded out
      },
  };
}

ScriptTable TitleTable() {
  const Keys bars{"cine_top", "cine_bottom"};
  return {
      {
          {1, {"play TwinsSwing"}, {"cine_top", "cine_bottom"}},
          {0.5f, {}, {"cine_top", "cine_bottom", "black"}},
          {15, {}, {"bg1", "w1", "cine_top", "cine_bottom", "black"}},
          {0.5f, {}, {"bg1", "w1", "cine_top", "cine_bottom", "black"}},
          {15, {}, {"bg2", "w2", "cine_top", "cine_bottom", "black"}},
          {0.5f, {}, {"bg2", "w2", "cine_top", "cine_bottom", "black"}},
          {15, {}, {"bg3", "w3", "cine_top", "cine_bottom", "black"}},
          {0, {"SwitchToAdvMode"}, {}},
      },
      {
          {0, "cine_top", X, 0},
          {0, "cine_bottom", X, 0},
          {1, "black", X, Y, 1},
          {2, "black", X, Y, 0},
          {3, "black", X, Y, 1},
          {4, "black", X, Y, 0},
          {5, "black", X, Y, 1},
          {6, "black", X, Y, 0},
          {6, "cine_top", X, 0},
      },
  };
}

ScriptTable AlternateTable() {
  const Keys second{"c2_1_bg", "c2_1_tobin", "c2_2", "w2"};
  return {
      {
          {1.5f, {"FadeIn 1 black"}, {"c1_1"}},
          {1.5f, {}, {"c1_1", "w1_1"}},
          {0.8f, {}, {"c1_1", "c1_2", "w1_1"}},
          {2, {}, {"c1_1", "c1_2", "w1_1", "w1_2"}},
          {0.8f, {}, {"c1_1", "c1_2", "c2_1_bg", "c2_1_tobin", "w1_1", "w1_2"}},
          {1.5f, {}, {"c2_1_bg", "c2_1_tobin", "w2"}},
          {1.5f, {}, {"c2_1_bg", "c2_1_tobin", "c2_2", "w2"}},
          {1, {}, {"c2_1_bg", "c2_1_tobin", "c2_2", "c3_1", "w2"}},
          {0.5f, {}, {"c3_1", "c3_2_mirel", "c3_2_sabra"}},
          {1.5f, {}, {"c3_1", "c3_2_mirel", "c3_2_sabra", "w3"}},
          {0, {"SwitchToPlayMode"}, {}},
      },
      {
          {1, "w1_1", X, Y},        {2, "c1_1", X - 200, Y},
          {2, "w1_1", X - 200, Y},  {2, "c1_2", X, Y},
          {3, "w1_2", X, Y},        {4, "c1_1", -1920, Y},
          {4, "c1_2", -1920, Y},    {4, "w1_1", -1920, Y},
          {4, "w1_2", -1920, Y},    {4, "c2_1_bg", X, Y},
          {4, "c2_1_tobin", X, Y},  {5, "w2", X, Y},
          {6, "c2_1_bg", -320, Y},  {6, "c2_1_tobin", -320, Y},
          {6, "w2", -320, Y},       {6, "c2_2", 0, Y},
          {7, "c2_1_bg", -1920, Y}, {7, "c2_2", -1920, Y},
          {7, "w2", -1920, Y},      {7, "c3_1", X, Y},
          {8, "c3_2_mirel", 0, Y},  {8, "c3_2_sabra", 0, Y},
          {9, "w3", X, Y},
      },
  };
}

// What one run through a script saw, step by step.
struct StepSeen {
  long beganInFrame = -1;
  Events events;  // in the frame the step began
  Keys shownAtEnd;
};

struct PanelState {
  tempo::Vec2 position;
  float alpha;
};

template <class Script>
struct Run {
  std::vector<StepSeen> steps;
  std::map<std::string, PanelState> endOf;  // "step/key" at the end of each step
  long handOverFrame = -1;
};

template <class Script>
std::map<std::string, PanelState> Snapshot(ComicScreen<Script>& screen, int step) {
  std::map<std::string, PanelState> panels;
  for (std::string_view key : Script::kClipNames)
    panels[std::to_string(step) + "/" + std::string(key)] = {screen.Position(key),
                                                             screen.Alpha(key)};
  return panels;
}

// Runs until the hand-over has ended the comic, clicking in each step's second frame when asked.
template <class Script>
Run<Script> RunThrough(ComicScreen<Script>& screen, std::size_t stepCount, bool click) {
  Run<Script> run;
  run.steps.resize(stepCount);
  Keys shownBefore;
  std::map<std::string, PanelState> before;
  int step = -1;
  for (long frame = 1; frame < 5000 && GameOrganizer::gameMode != GameMode::Fading; ++frame) {
    screen.events.clear();
    screen.Frame(click && step >= 0);
    const int now = screen.comic->ComicState();
    if (now != step) {
      if (step >= 0) {
        run.steps[static_cast<std::size_t>(step)].shownAtEnd = shownBefore;
        run.endOf.merge(before);
      }
      step = now;
      if (static_cast<std::size_t>(step) >= stepCount) break;
      run.steps[static_cast<std::size_t>(step)].beganInFrame = frame;
      run.steps[static_cast<std::size_t>(step)].events = screen.events;
    }
    shownBefore = screen.comic->ShownPanelKeys();
    before = Snapshot(screen, step);
  }
  if (GameOrganizer::gameMode == GameMode::Fading)
    run.handOverFrame = run.steps.back().beganInFrame;
  return run;
}

template <class Script>
void ExpectTheTable(const ScriptTable& table, bool click) {
  ComicScreen<Script> screen;
  const Run<Script> run = RunThrough(screen, table.steps.size(), click);
  long frame = 1;  // step 0 begins once before the first frame, in frame 1
  for (std::size_t i = 0; i < table.steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    const StepRow& row = table.steps[i];
    const StepSeen& seen = run.steps[i];
    EXPECT_EQ(seen.beganInFrame, frame);
    EXPECT_EQ(seen.events, row.events);
    if (i + 1 < table.steps.size()) {
      EXPECT_EQ(seen.shownAtEnd, row.shown);
    }
    // Without clicks a step lasts until the first frame past its time, counted from the frame
    // after it began; step 0 is counted from its own frame, as it begins before the updates.
    const long counted = static_cast<long>(std::lround(row.time * 30)) + (i == 0 ? 0 : 1);
    frame += click ? 1 : counted;
  }
  EXPECT_EQ(run.handOverFrame, run.steps.back().beganInFrame);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading);
  if (!click) {
    for (const PanelEnd& end : table.ends) {
      SCOPED_TRACE(testing::Message() << "step " << end.step << ", " << end.key);
      const PanelState& seen = run.endOf.at(std::to_string(end.step) + "/" + std::string(end.key));
      EXPECT_FLOAT_EQ(seen.position.x, end.x);
      EXPECT_FLOAT_EQ(seen.position.y, end.y);
      if (!std::isnan(end.alpha)) {
        EXPECT_FLOAT_EQ(seen.alpha, end.alpha);
      }
    }
  }
  // Once handed over, the comic idles: neither clicks nor time move it on.
  const int handedOverAt = screen.comic->ComicState();
  screen.events.clear();
  for (int i = 0; i < 60; ++i) screen.Frame(i % 2 == 0);
  EXPECT_EQ(screen.comic->ComicState(), handedOverAt);
  EXPECT_TRUE(screen.events.empty());
}

TEST(ComicScripts, TheStoryComicRunsThroughItsTableByTime) {
  ExpectTheTable<ComicManager>(StoryTable(), false);
}
TEST(ComicScripts, TheTitleComicRunsThroughItsTableByTime) {
  ExpectTheTable<ComicManagerTitle>(TitleTable(), false);
}
TEST(ComicScripts, TheAlternateComicRunsThroughItsTableByTime) {
  ExpectTheTable<ComicManagerTest>(AlternateTable(), false);
}
TEST(ComicScripts, TheStoryComicRunsThroughItsTableByClicks) {
  ExpectTheTable<ComicManager>(StoryTable(), true);
}
TEST(ComicScripts, TheTitleComicRunsThroughItsTableByClicks) {
  ExpectTheTable<ComicManagerTitle>(TitleTable(), true);
}
TEST(ComicScripts, TheAlternateComicRunsThroughItsTableByClicks) {
  ExpectTheTable<ComicManagerTest>(AlternateTable(), true);
}

template <class Script>
void ExpectEveryPanelHiddenAtCreation() {
  ComicScreen<Script> screen;
  for (std::string_view key : Script::kClipNames) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(screen.PanelObject(key).activeSelf());
  }
}

TEST(ComicScripts, EveryPanelStartsHiddenWhateverTheLayoutLeftOn) {
  ExpectEveryPanelHiddenAtCreation<ComicManager>();
  ExpectEveryPanelHiddenAtCreation<ComicManagerTitle>();
  ExpectEveryPanelHiddenAtCreation<ComicManagerTest>();
}

// The controller refuses: the repeated hand-over step asks once more, and the steps past the
// table change nothing at all.
template <class Script>
void ExpectARefusedHandOverAskedOnceMore(int handOverStep, const std::string& handOver) {
  ComicScreen<Script> screen(true);
  while (screen.comic->ComicState() < handOverStep) screen.Frame(true);
  const Keys shown = screen.comic->ShownPanelKeys();
  const auto panels = Snapshot(screen, 0);
  screen.events.clear();
  for (int i = 0; i < 10; ++i) screen.Frame(true);
  EXPECT_EQ(screen.comic->ComicState(), handOverStep + 10);
  EXPECT_EQ(screen.events, (Events{handOver}));
  EXPECT_EQ(screen.comic->ShownPanelKeys(), shown);
  coretest::RunFrames(screen.engine, 60);  // what the last clicks landed stays landed
  const auto after = Snapshot(screen, 0);
  for (const auto& [key, state] : panels) {
    SCOPED_TRACE(key);
    EXPECT_EQ(after.at(key).position, state.position);
  }
}

TEST(ComicScripts, ARefusedHandOverIsAskedForOnceMoreAndThenNothingChanges) {
  ExpectARefusedHandOverAskedOnceMore<ComicManager>(11, "SwitchToPlayMode");
  ExpectARefusedHandOverAskedOnceMore<ComicManagerTitle>(7, "SwitchToAdvMode");
  ExpectARefusedHandOverAskedOnceMore<ComicManagerTest>(10, "SwitchToPlayMode");
}

}  // namespace
