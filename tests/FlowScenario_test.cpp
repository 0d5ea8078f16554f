// The game's flow through the headless runner: each story screen's comic to its hand-over to
// play, and the prototype screen's modes through its controls. The scenarios,
// tests/scenarios/story_*.txt and prototype_modes.txt, carry their expectations in the comment
// of each dump. The play screen is a stand-in built here: what counts is that it is asked for
// and loaded once. The first run from the language window to the story is first_run.txt
// (tests/Scenario_test.cpp).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.hpp"
#include "ScenarioExpect.hpp"
#include "app/App.hpp"
#include "platform/Engine.hpp"
#include "platform/Json.hpp"

namespace {

namespace fs = std::filesystem;
using tempo::Json;

struct FlowRun {
  int status;
  std::vector<Json> dumps;
  std::string err;
};

void RegisterPlayStandIn(tempo::Engine& engine) {
  engine.RegisterScreen("Play", [](tempo::Engine& e) { e.CreateObject("PlayStandIn"); });
}

// `tempo --headless --script - --start SCREEN` in-process on the built content, from an empty
// data directory, with the stand-in play screen.
FlowRun RunFlow(const std::string& script, std::string_view start) {
  static int runs = 0;
  const fs::path data = fs::path(TEMPO_TEST_DATA_DIR) /
                        ("flow-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  fs::remove_all(data);
  const std::vector<std::string_view> args{"--headless",
                                           "--script",
                                           "-",
                                           "--data-dir",
                                           data.c_str(),
                                           "--content",
                                           TEMPO_BUILD_CONTENT_DIR,
                                           "--start",
                                           start};
  std::istringstream in(script);
  std::ostringstream out, err;
  FlowRun run{tempo::RunTempo(args, in, out, err, RegisterPlayStandIn), {}, err.str()};
  fs::remove_all(data);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.dumps.push_back(Json::parse(line));
  return run;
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
      const FlowRun run = RunFlow(script, start);
      ASSERT_EQ(run.status, 0) << run.err;
      scenario::CheckDumps(script, run.dumps);
    }
  }
}

}  // namespace
