// The play screen end to end through the headless runner: each character from its first
// animation to the ending under auto-play, and one played by dragging alone. The scenarios in
// tests/scenarios/play_*.txt carry their expectations in the comment of each dump.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptRun.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "platform/Engine.hpp"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Trim(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// One clause of an expectation: "play.nowAnim = C", "play.nowEngery > 250", "events has X".
struct Clause {
  std::string path, op, value;
};

std::optional<Clause> ParseClause(const std::string& text) {
  for (const char* op : {" has ", " lacks ", " = ", " > ", " < "}) {
    const auto at = text.find(op);
    if (at != std::string::npos) {
      return Clause{Trim(text.substr(0, at)), Trim(op), Trim(text.substr(at + std::strlen(op)))};
    }
  }
  return std::nullopt;
}

// The expectations of each dump line of a scenario, in order (an empty list for a dump without).
std::vector<std::vector<std::string>> ExpectationsOf(const std::string& script) {
  std::vector<std::vector<std::string>> dumps;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    const auto hash = line.find('#');
    if (Trim(line.substr(0, hash)) != "dump") continue;
    std::vector<std::string> clauses;
    const std::string comment = hash == std::string::npos ? "" : Trim(line.substr(hash + 1));
    if (comment.rfind("expect:", 0) == 0) {
      std::istringstream parts(comment.substr(7));
      for (std::string part; std::getline(parts, part, ';');) clauses.push_back(Trim(part));
    }
    dumps.push_back(clauses);
  }
  return dumps;
}

const tempo::Json* Find(const tempo::Json& dump, const std::string& path) {
  const tempo::Json* node = &dump;
  std::istringstream keys(path);
  for (std::string key; std::getline(keys, key, '.');) {
    if (!node->is_object() || !node->contains(key)) return nullptr;
    node = &(*node)[key];
  }
  return node;
}

// A value as written in a clause: JSON where it reads as JSON, a text otherwise.
tempo::Json ValueOf(const std::string& text) {
  tempo::Json value = tempo::Json::parse(text, nullptr, false);
  return value.is_discarded() ? tempo::Json(text) : value;
}

void Check(const tempo::Json& dump, const std::string& text) {
  SCOPED_TRACE(text);
  const std::optional<Clause> clause = ParseClause(text);
  ASSERT_TRUE(clause) << "not a clause";
  const tempo::Json* actual = Find(dump, clause->path);
  ASSERT_NE(actual, nullptr) << "no " << clause->path << " in the dump";
  const tempo::Json expected = ValueOf(clause->value);
  if (clause->op == "=") {
    EXPECT_EQ(*actual, expected);
  } else if (clause->op == ">" || clause->op == "<") {
    ASSERT_TRUE(actual->is_number() && expected.is_number()) << *actual;
    const float a = actual->get<float>(), e = expected.get<float>();
    if (clause->op == ">") {
      EXPECT_GT(a, e);
    } else {
      EXPECT_LT(a, e);
    }
  } else {
    ASSERT_TRUE(actual->is_array()) << *actual;
    bool found = false;
    for (const tempo::Json& item : *actual) found = found || item == tempo::Json(clause->value);
    EXPECT_EQ(found, clause->op == "has") << *actual;
  }
}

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

struct ScenarioRun {
  int status;
  std::vector<tempo::Json> dumps;
  std::string err;
};

ScenarioRun RunScenario(const std::string& script, const std::string& start) {
  const std::string dataDir = std::string(TEMPO_TEST_DATA_DIR) + "/scenario-" + start;
  std::filesystem::remove_all(dataDir);
  std::istringstream in(script);
  std::ostringstream out, err;
  ScenarioRun run{tempo::RunTempo({"--headless", "--script", "-", "--start", start, "--data-dir",
                                   dataDir, "--content", TEMPO_BUILD_CONTENT_DIR},
                                  in, out, err, RegisterChoosers),
                  {},
                  err.str()};
  std::filesystem::remove_all(dataDir);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.dumps.push_back(tempo::Json::parse(line));
  return run;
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
    const std::vector<std::vector<std::string>> expectations = ExpectationsOf(script);
    ASSERT_FALSE(expectations.empty()) << "no dump in the scenario";
    const ScenarioRun run = RunScenario(script, s.start);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), expectations.size());
    for (std::size_t i = 0; i < run.dumps.size(); ++i) {
      SCOPED_TRACE("dump " + std::to_string(i + 1) + " at " + run.dumps[i]["time"].dump() + " s");
      ASSERT_FALSE(expectations[i].empty()) << "a dump without expectations";
      for (const std::string& clause : expectations[i]) Check(run.dumps[i], clause);
    }
    EXPECT_EQ(run.err.find("warn:"), std::string::npos) << run.err;
  }
}

// The clauses themselves: a failing one must fail, or a scenario would prove nothing.
TEST(PlayScenario, AClauseThatDoesNotHoldFails) {
  const tempo::Json dump = tempo::Json::parse(
      R"({"play": {"nowAnim": "C", "nowEngery": 300}, "events": ["play SoSweet"]})");
  for (const char* holds : {"play.nowAnim = C", "play.nowEngery > 250", "play.nowEngery < 301",
                            "events has play SoSweet", "events lacks stop BGM"}) {
    Check(dump, holds);
  }
  for (const char* fails : {"play.nowAnim = D", "play.nowEngery > 300", "events has stop BGM",
                            "events lacks play SoSweet", "play.missing = 1", "play.nowAnim"}) {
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
