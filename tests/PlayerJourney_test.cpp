// A player's runs end to end through the headless runner, on the content the build made: the
// whole first run from the language window to a restart after the ending, the run after it
// from the same data directory, and every menu and window of the play screen worked by the
// pointer. The scenarios, tests/scenarios/player_*.txt, carry their expectations in the comment
// of each dump; here the settings file is held to them as well, after every write and at the
// end, read back with the tests' own decoder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioExpect.hpp"
#include "SettingsFile.hpp"
#include "app/App.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"

namespace {

namespace fs = std::filesystem;
using tempo::Json;

struct PlayerRun {
  int status;
  std::vector<Json> dumps;
  std::string err;
  std::vector<Json> written;  // the settings file as read back after each write, in order
};

// `tempo --headless --script -` in-process on the data directory given, which is kept for a
// later run.
PlayerRun RunAsPlayer(const fs::path& dataDir, const std::string& script,
                      std::vector<std::string_view> extra = {}) {
  std::vector<std::string_view> args{"--headless",           "--script",      "-",
                                     "--data-dir",           dataDir.c_str(), "--content",
                                     TEMPO_BUILD_CONTENT_DIR};
  args.insert(args.end(), extra.begin(), extra.end());
  PlayerRun run{};
  const tempo::Lifetime subscriber;
  const auto readBackEachWrite = [&](tempo::Engine&) {
    DataManager::saved.Add(subscriber,
                           [&run, dataDir] { run.written.push_back(ReadSettingsFile(dataDir)); });
  };
  std::istringstream in(script);
  std::ostringstream out, err;
  run.status = tempo::RunTempo(args, in, out, err, readBackEachWrite);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.dumps.push_back(Json::parse(line));
  return run;
}

fs::path FreshDataDir(const std::string& name) {
  const fs::path dir =
      fs::path(TEMPO_TEST_DATA_DIR) / ("player-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

// Each dump's record is what the settings file held after the last write before it: every
// change a dump shows was written, and nothing was written that the record does not hold.
void ExpectFileFollowsTheRecord(const PlayerRun& run) {
  std::size_t writes = 0;
  for (std::size_t i = 0; i < run.dumps.size(); ++i) {
    SCOPED_TRACE("dump " + std::to_string(i + 1));
    const Json& events = run.dumps[i]["events"];
    writes += std::count(events.begin(), events.end(), Json("save"));
    ASSERT_LE(writes, run.written.size()) << "a save in the events that wrote no file";
    if (writes == 0) continue;
    EXPECT_EQ(run.dumps[i]["save"], run.written[writes - 1]);
  }
}

void RunScenarioFile(const fs::path& dataDir, const std::string& file, PlayerRun& run,
                     std::vector<std::string_view> extra = {}) {
  SCOPED_TRACE(file);
  const std::string script = ReadFile(TEMPO_SOURCE_DIR "/tests/scenarios/" + file);
  run = RunAsPlayer(dataDir, script, extra);
  ASSERT_EQ(run.status, 0) << run.err;
  scenario::CheckDumps(script, run.dumps);
  ExpectFileFollowsTheRecord(run);
  EXPECT_EQ(run.err.find("warn:"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("error:"), std::string::npos) << run.err;
}

TEST(PlayerJourney, AWholeFirstRunInEnglishAndTheRunAfterIt) {
  const fs::path dataDir = FreshDataDir("whole-run");
  PlayerRun first, second;
  RunScenarioFile(dataDir, "player_whole_run.txt", first);
  if (HasFatalFailure()) return;
  // The screens in the order a player meets them, each loaded once.
  std::vector<std::string> loads;
  for (const Json& dump : first.dumps) {
    for (const Json& event : dump["events"]) {
      const std::string text = event.get<std::string>();
      if (text.rfind("load ", 0) == 0) loads.push_back(text.substr(5));
    }
  }
  EXPECT_EQ(loads, (std::vector<std::string>{"Boot", "TitleE", "AdvE", "Play", "Play"}));

  const std::string stored = FileWith({{"selectLang", R"("E")"}, {"isViewManual", "true"}});
  EXPECT_EQ(SettingsText(dataDir), stored)
      << "the settings the player never touched keep their defaults";

  RunScenarioFile(dataDir, "player_second_run.txt", second);
  EXPECT_EQ(SettingsText(dataDir), stored);
  fs::remove_all(dataDir);
}

TEST(PlayerJourney, EveryMenuAndWindowOfThePlayScreenByThePointer) {
  const fs::path dataDir = FreshDataDir("menus");
  PlayerRun run;
  RunScenarioFile(dataDir, "player_menus.txt", run, {"--start", "Play"});
  if (HasFatalFailure()) return;
  // The last two dumps, a second apart under auto-play: 30 frames of autoGainRate + 0.5 each,
  // the rate the slider left before the restart (1.0 a frame at the default).
  const auto energy = [&run](std::size_t fromEnd) {
    return run.dumps[run.dumps.size() - fromEnd]["play"]["nowEngery"].get<float>();
  };
  EXPECT_NEAR(energy(1) - energy(2), 30 * 1.2f, 0.01f);
  EXPECT_EQ(
      SettingsText(dataDir),
      FileWith({{"selectLang", R"("J")"}, {"isViewManual", "true"}, {"autoGainRate", "0.7"}}));
  fs::remove_all(dataDir);
}

// Boot to the play screen and its windows with a gamepad: the stick's cursor, A as the
// pointer's button, Start and B.
TEST(PlayerJourney, AFirstRunWithAGamepadAlone) {
  const fs::path dataDir = FreshDataDir("gamepad");
  PlayerRun run;
  RunScenarioFile(dataDir, "player_gamepad.txt", run);
  if (HasFatalFailure()) return;
  EXPECT_EQ(SettingsText(dataDir), FileWith({{"selectLang", R"("E")"}, {"isViewManual", "true"}}));
  fs::remove_all(dataDir);
}

}  // namespace
