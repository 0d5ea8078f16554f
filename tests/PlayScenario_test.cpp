// The play screen end to end through the headless runner: each character from its first
// animation to the ending under auto-play, and one played by dragging alone. The scenarios in
// tests/scenarios/play_*.txt carry their expectations in the comment of each dump.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioExpect.hpp"
#include "ScriptRun.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "platform/Engine.hpp"

namespace {

using scenario::Check;

// A screen that leaves scene `n` as the last character shown and loads "Play" on its first
// frame, as a change of character and a reload of the screen do.
class PlaySceneChooser : public tempo::ComponentOf<PlaySceneChooser> {
 public:
  std::string_view TypeName() const override { return "PlaySceneChooser"; }
  PlayScene scene = PlayScene::Scene1;
  void Start() override {
    GameOrganizer::playScene = scene;
    engine().LoadScreen("Play");
  }
};

void RegisterChoosers(tempo::Engine& engine) {
  for (const PlayScene scene : {PlayScene::Scene2, PlayScene::Scene3}) {
    engine.RegisterScreen("Play" + std::string(PlaySceneName(scene)), [scene](tempo::Engine& e) {
      e.CreateObject("Chooser").AddComponent<PlaySceneChooser>().scene = scene;
    });
  }
}

TEST(PlayScenario, EachScenarioMeetsTheExpectationsOfItsDumps) {
  const struct {
    const char* file;
    const char* start;
  } scenarios[] = {
      {"play_scene1_auto.txt", "Play"},
      {"play_scene2_auto.txt", "PlayScene2"},
      {"play_scene3_auto.txt", "PlayScene3"},
      {"play_scene1_drag.txt", "Play"},
  };
  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.file);
    const std::string script = ReadFile(TEMPO_SOURCE_DIR "/tests/scenarios/" + std::string(s.file));
    const ScriptRun run = RunScript(script, {"--start", s.start}, RegisterChoosers);
    ASSERT_EQ(run.status, 0) << run.err;
    scenario::CheckDumps(script, run.dumps);
    EXPECT_EQ(run.err.find("warn:"), std::string::npos) << run.err;
  }
}

// The clauses themselves: a failing one must fail, or a scenario would prove nothing.
TEST(PlayScenario, AClauseThatDoesNotHoldFails) {
  const tempo::Json dump = tempo::Json::parse(
      R"({"play": {"nowAnim": "C", "nowEngery": 300}, "events": ["play SoSweet", "save", "save"],)"
      R"( "channels": {"SE": [{"volume": 0.5}, {"volume": 0.25}]}})");
  for (const char* holds : {"play.nowAnim = C", "play.nowEngery > 250", "play.nowEngery < 301",
                            "events has play SoSweet", "events once play SoSweet",
                            "events lacks stop BGM", "channels.SE.1.volume = 0.25"}) {
    Check(dump, holds);
  }
  for (const char* fails : {"play.nowAnim = D", "play.nowEngery > 300", "events has stop BGM",
                            "events lacks play SoSweet", "events once save", "events once stop BGM",
                            "play.missing = 1", "play.nowAnim", "channels.SE.0.volume = 0.25",
                            "channels.SE.2.volume = 0.25", "channels.SE.x.volume = 0.5"}) {
    ::testing::TestPartResultArray failures;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      Check(dump, fails);
    }
    EXPECT_GT(failures.size(), 0) << fails;
  }
}

}  // namespace
