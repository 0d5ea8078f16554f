// The headless runner end to end on the scenario files and on short scripts: the dump, time,
// the start screen, quitting and the errors of a malformed script or command line.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.hpp"
#include "FixtureContent.hpp"
#include "ScenarioExpect.hpp"
#include "ScriptRun.hpp"
#include "TempDir.hpp"

namespace {

// Before any frame the store has written the settings file of a first run, as the boot screen
// would; the rest is in the scenario's expectations.
TEST(Scenario, ScreenEntersBlackFadesInAndRefusesASecondLeaveRequest) {
  const std::string script = ReadFile(TEMPO_SOURCE_DIR "/tests/scenarios/enter_and_leave.txt");
  const ScriptRun run = RunScript(script, {"--content", FixtureContent(), "--start", "DemoA"});
  ASSERT_EQ(run.status, 0) << run.err;
  scenario::CheckDumps(script, run.dumps);
}

// The committed first run through the real binary, from an empty data directory: dumps on
// standard output, log lines on standard error, and each dump as the scenario expects.
TEST(Scenario, TheFirstRunThroughTheRealBinary) {
  const TempDir dir;
  const std::string scenario = TEMPO_SOURCE_DIR "/tests/scenarios/first_run.txt";
  const std::string command = std::string(TEMPO_BINARY) + " --headless --script " + scenario +
                              " --data-dir " + (dir / "data").string() + " 2>" +
                              (dir / "err.txt").string();
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr) << command;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  const std::string err = ReadFile(dir / "err.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << err;
  std::vector<tempo::Json> dumps;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    dumps.push_back(tempo::Json::parse(line, nullptr, false));
    ASSERT_TRUE(dumps.back().is_object()) << "not a dump on standard output: " << line;
  }
  scenario::CheckDumps(ReadFile(scenario), dumps);
  std::istringstream logLines(err);
  for (std::string line; std::getline(logLines, line);) {
    EXPECT_TRUE(line.rfind("debug: ", 0) == 0 || line.rfind("warn: ", 0) == 0 ||
                line.rfind("error: ", 0) == 0)
        << "not a log line on standard error: " << line;
  }
}

TEST(Scenario, DumpHasEveryKeyWithTheAbsentPartsNull) {
  // DemoA has none of the parts: no sound manager, no comic, no play screen.
  const ScriptRun run = RunScript("dump\n", {"--content", FixtureContent(), "--start", "DemoA"});
  ASSERT_EQ(run.dumps.size(), 1u);
  const tempo::Json& dump = run.dumps[0];
  std::vector<std::string> keys;
  for (const auto& [key, value] : dump.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "screen", "gameMode", "playScene",
                                            "overlay", "save", "play", "comic", "menus", "window",
                                            "channels", "events"}));
  for (const char* absent : {"play", "comic", "menus", "channels"})
    EXPECT_TRUE(dump[absent].is_null()) << absent;
  // The store is initialised before the first screen, as the boot screen would.
  EXPECT_TRUE(dump["save"].is_object());
  EXPECT_EQ(dump["playScene"], "Scene1");
}

TEST(Scenario, TimeAndFramesFollowDtAndWait) {
  const ScriptRun run = RunScript("dt 0.25\nwait 1\ndump\nframes 2\ndump\n");
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["frame"], 4);
  EXPECT_FLOAT_EQ(run.dumps[0]["time"].get<float>(), 1.0f);
  EXPECT_EQ(run.dumps[1]["frame"], 6);
}

TEST(Scenario, StartScreenAndResizeShowInTheDump) {
  const ScriptRun run = RunScript("resize 1600 900\nframes 1\ndump\ntree\n",
                                  {"--content", FixtureContent(), "--start", "DemoB"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["screen"], "DemoB");
  EXPECT_EQ(run.dumps[0]["window"]["width"], 1600);
  EXPECT_EQ(run.dumps[0]["window"]["height"], 900);
  const tempo::Json& tree = run.dumps[1];
  EXPECT_EQ(tree["screen"], "DemoB");
  EXPECT_EQ(tree["roots"][0]["name"], "Main Camera");
  EXPECT_EQ(tree["kept"][0]["name"], "AspectManager");
}

TEST(Scenario, QuitEndsTheRunThereWithStatusZero) {
  const ScriptRun run = RunScript("dump\nquit\ndump\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.dumps.size(), 1u);
}

TEST(Scenario, MalformedLinesAreScriptErrorsNamingTheLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"dump\n\nframes\n", "script:3: "}, {"# comment\nfly 1\n", "script:2: unknown command"},
      {"wait -1\n", "script:1: "},        {"key Banana\n", "script:1: unknown key"},
      {"tap 0.5 x\n", "script:1: "},      {"resize 0 720\n", "script:1: "},
      {"dt 0\n", "script:1: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ScriptRun run = RunScript(c.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.dumps.empty());  // nothing runs before the script is known to be sound
  }
}

TEST(Scenario, CommandLineErrorsAreUsageErrors) {
  std::istringstream in;
  for (std::vector<std::string_view> args :
       {std::vector<std::string_view>{"--bogus"},
        {"--window", "12x"},
        {"--dt", "-1"},
        {"--headless", "--start", "Nowhere", "--data-dir", ProcessDataDir()}}) {
    std::ostringstream out, err;
    EXPECT_EQ(tempo::RunTempo(args, in, out, err), 2) << args[0];
    EXPECT_FALSE(err.str().empty());
    EXPECT_TRUE(out.str().empty());
  }
}

}  // namespace
