// The game's flow through the headless runner: each story screen's comic to its hand-over to
// play, and the prototype screen's modes through its controls. The scenarios,
// tests/scenarios/story_*.txt and prototype_modes.txt, carry their expectations in the comment
// of each dump. Each runs from an empty data directory; the play screen is a stand-in built
// here: what counts is that it is asked for and loaded once. The first run from the language window
// to the story is first_run.txt (tests/Scenario_test.cpp).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileText.hpp"
#include "ScenarioExpect.hpp"
#include "ScriptRun.hpp"
#include "platform/Engine.hpp"

namespace {

void RegisterPlayStandIn(tempo::Engine& engine) {
  engine.RegisterScreen("Play", [](tempo::Engine& e) { e.CreateObject("PlayStandIn"); });
}

TEST(FlowScenario, EachScenarioMeetsTheExpectationsOfItsDumps) {
  const struct {
    const char* file;
    std::vector<const char*> starts;
  } scenarios[] = {
      {"story_hand_over.txt", {"AdvJ", "AdvE", "AdvC1", "AdvC2"}},
      {"story_quick_hand_over.txt", {"AdvQuickJ", "AdvQuickE", "AdvQuickC1", "AdvQuickC2"}},
      {"prototype_modes.txt", {"Prototype"}},
  };
  for (const auto& s : scenarios) {
    const std::string script = ReadFile(TEMPO_SOURCE_DIR "/tests/scenarios/" + std::string(s.file));
    for (const char* start : s.starts) {
      SCOPED_TRACE(std::string(s.file) + " from " + start);
      const ScriptRun run = RunScript(script, {"--start", start}, RegisterPlayStandIn);
      ASSERT_EQ(run.status, 0) << run.err;
      scenario::CheckDumps(script, run.dumps);
    }
  }
}

}  // namespace
