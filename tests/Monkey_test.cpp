// The soak test's own checks: each fault it is there to catch is caught, a healthy play screen
// passes, and a seed replays its run exactly.

#include "monkey/Monkey.hpp"
#include "TempDir.hpp"

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayFixture.hpp"
#include "game/menus/ManualWindow.hpp"
#include "game/menus/SettingWindow.hpp"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each case pairs a value with the path expected for its non-finite number, or nullopt when there
// is none.
TEST(Monkey, FindsTheNumberThatIsNotFinite) {
  struct Case {
    tempo::Json value;
    std::optional<std::string> where;
  };
  // Paths are written with slashes and count array elements from 0, so the NaN after an object and
  // 3.0 is at "/2". A bare infinity has no key above it and is reported as "/". Strings and null
  // are passed over.
  const std::vector<Case> cases = {
      {tempo::Json{{"a", 1.5}, {"b", {1, 2.25, "x"}}, {"c", nullptr}}, std::nullopt},
      {tempo::Json{{"a", {{"b", {0.5, kNaN}}}}}, "/a/b/1"},
      {tempo::Json{{"play", {{"nowEngery", -kInfinity}}}}, "/play/nowEngery"},
      {tempo::Json(kInfinity), "/"},
      {tempo::Json::array({tempo::Json::object(), 3.0, kNaN}), "/2"},
  };
  for (const Case& c : cases) EXPECT_EQ(tempo::FindNonFiniteNumber(c.value), c.where) << c.value;
}

class MonkeyOnPlay : public ::testing::Test {
 protected:
  playtest::PlayScreen screen{std::filesystem::path(ProcessDataDir()) / "monkey-checks"};
  const std::vector<std::string> screens{"DemoA", "DemoB", "Gallery", "Play"};

  // Takes a fresh dump on every call, so a value the test has just written into the game is seen
  // without running a frame. An empty key stands for a frame in which none was pressed.
  tempo::Status Check(std::optional<tempo::Key> key = {}, bool manualOpenedByItself = false) {
    return tempo::CheckFrame(screen.engine, screens, screen.Dump(), key, manualOpenedByItself);
  }
};

TEST_F(MonkeyOnPlay, AHealthyPlayScreenPassesAndEachFaultIsNamed) {
  ASSERT_TRUE(screen.started);
  screen.RunIntoPlay();
  EXPECT_TRUE(Check().ok()) << Check().error();

  // The engine is on Play, so a content list without that name has to be refused.
  EXPECT_NE(tempo::CheckFrame(screen.engine, {"DemoA", "Gallery"}, screen.Dump(), {})
                .error()
                .find("\"Play\" is not one of the content's"),
            std::string::npos);

  // Written straight into the manager with no frame run before the check, so the game has no
  // chance to change it first.
  screen.Manager().nowEngery = -0.25f;
  EXPECT_NE(Check().error().find("the energy is -0.25"), std::string::npos);
  // NaN compares false with everything, so a plain "below zero" test would let it through. Only
  // the words before the number are matched here.
  screen.Manager().nowEngery = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NE(Check().error().find("the energy is"), std::string::npos);
  // Back to a valid energy: the check passes again, which shows that it keeps nothing from the
  // earlier failures.
  screen.Manager().nowEngery = 3;
  EXPECT_TRUE(Check().ok()) << Check().error();

  // The NaN goes into a copy of the dump, not into the game, so the search of the dump is the only
  // thing that can fail here.
  tempo::Json dump = screen.Dump();
  dump["play"]["gauge"] = kNaN;
  const tempo::Status notFinite = tempo::CheckFrame(screen.engine, screens, dump, {});
  EXPECT_FALSE(notFinite.ok());
  EXPECT_EQ(notFinite.error(), "the dump has a number that is not finite at /play/gauge");
}

// The manual's button opens the manual over the settings window, which the game allows; after
// a window key the two are never both open, unless the first-play manual opened in that frame.
TEST_F(MonkeyOnPlay, TheSettingsWindowAndTheManualTogetherFailOnlyAfterAWindowKey) {
  ASSERT_TRUE(screen.started);
  screen.RunIntoPlay();
  SettingWindow::settingWindow->Open();
  ManualWindow::manualWindow->Open();
  screen.RunFrames(1);
  // Without both windows really open, the passes below would prove nothing.
  ASSERT_TRUE(SettingWindow::settingWindow->IsOpening() && ManualWindow::manualWindow->IsOpening());
  EXPECT_TRUE(Check().ok()) << Check().error();
  EXPECT_TRUE(Check(tempo::Key::S).ok()) << Check(tempo::Key::S).error();
  // The key is only handed to the check and never sent to the game, so both windows stay open
  // through the whole loop.
  for (tempo::Key key : {tempo::Key::Z, tempo::Key::X, tempo::Key::C}) {
    const tempo::Status both = Check(key);
    EXPECT_FALSE(both.ok());
    EXPECT_EQ(both.error(), "the settings window and the manual are both open after the key " +
                                std::string(tempo::KeyName(key)));
  }
  // Same windows and same key as the last failure above; only the flag differs, and it alone lifts
  // the rule.
  EXPECT_TRUE(Check(tempo::Key::C, true).ok()) << Check(tempo::Key::C, true).error();
}

// Returns what the run wrote to out; err is shown only if the run fails. Each caller names its own
// data directory, so that one call cannot pick up files left by another. EXPECT is used because a
// gtest ASSERT cannot return from a function with a result.
std::string RunMonkeyToText(std::uint64_t seed, int runs, const std::string& dir) {
  tempo::MonkeyOptions options;
  options.seed = seed;
  options.runs = runs;
  options.framesPerRun = 400;
  options.startScreen = "Play";
  options.contentDir = TEMPO_BUILD_CONTENT_DIR;
  options.dataDir = std::filesystem::path(TEMPO_TEST_DATA_DIR) / dir;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(tempo::RunMonkey(options, out, err), 0) << err.str();
  return out.str();
}

// "run R seed S: ... digest D" of every run, without the heap figures, which move.
std::vector<std::string> RunDigests(const std::string& text) {
  std::vector<std::string> digests;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("run ")) continue;
    // The search for the closing comma starts 2 past the one before "digest", or it would find
    // that same comma. From "run 1 seed 41: x, digest ab, heap 9" this keeps " seed 41: x, digest
    // ab". The run number is cut off because the same seed can be a different run in another call.
    const std::size_t digest = line.find(", digest ");
    const std::size_t end = line.find(',', digest + 2);
    digests.push_back(line.substr(line.find(" seed "), end - line.find(" seed ")));
  }
  return digests;
}

TEST(Monkey, ASeedReplaysItsRunAloneAndAnotherSeedPlaysAnotherGame) {
  // Two runs from seed 40 play seeds 40 and 41, so the second must match a single run started at
  // 41.
  const std::vector<std::string> both = RunDigests(RunMonkeyToText(40, 2, "monkey-replay-a"));
  const std::vector<std::string> second = RunDigests(RunMonkeyToText(41, 1, "monkey-replay-b"));
  ASSERT_EQ(both.size(), 2u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], both[1]);
  // Compared from "digest" on, since the seed numbers alone would make the full texts differ.
  EXPECT_NE(both[0].substr(both[0].find("digest")), both[1].substr(both[1].find("digest")));
}

TEST(Monkey, RefusesOptionsItCannotRun) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The "-3" is taken as the value of --frames and refused as a number, not read as another
  // option.
  const std::vector<Case> cases = {
      {{"--runs"}, "--runs needs a value"},
      {{"--frames", "-3"}, "--frames takes a number of 0 or more, not -3"},
      {{"--seed", "x"}, "--seed takes a number of 0 or more, not x"},
      {{"--jump", "1"}, "unknown option --jump"},
  };
  for (const Case& c : cases) {
    const tempo::Result<tempo::MonkeyOptions> refused = tempo::ParseMonkeyOptions(c.args);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), c.error);
  }
  // The last option, --trace, stands alone without a value, while the others each take the
  // argument after them.
  const tempo::Result<tempo::MonkeyOptions> parsed = tempo::ParseMonkeyOptions(
      {"--seed", "7", "--runs", "3", "--frames", "50", "--start", "Play", "--trace"});
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(parsed->seed, 7u);
  EXPECT_EQ(parsed->runs, 3);
  EXPECT_EQ(parsed->framesPerRun, 50);
  EXPECT_EQ(parsed->startScreen, "Play");
  EXPECT_TRUE(parsed->trace);
}

}  // namespace
