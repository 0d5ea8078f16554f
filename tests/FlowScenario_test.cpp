// The game's flow through the headless runner, from the boot screen's language window to the
// hand-over to play, and the prototype screen's modes through its controls. The play screen is
// a stand-in built here: what counts is that it is asked for and loaded once.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

// `tempo --headless --script -` in-process on the built content, from an empty data directory,
// with the stand-in play screen.
FlowRun RunFlow(const std::string& script, std::vector<std::string_view> extra = {}) {
  static int runs = 0;
  const fs::path data = fs::path(TEMPO_TEST_DATA_DIR) /
                        ("flow-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  fs::remove_all(data);
  std::vector<std::string_view> args{"--headless",           "--script",   "-",
                                     "--data-dir",           data.c_str(), "--content",
                                     TEMPO_BUILD_CONTENT_DIR};
  args.insert(args.end(), extra.begin(), extra.end());
  std::istringstream in(script);
  std::ostringstream out, err;
  FlowRun run{tempo::RunTempo(args, in, out, err, RegisterPlayStandIn), {}, err.str()};
  fs::remove_all(data);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.dumps.push_back(Json::parse(line));
  return run;
}

std::string Repeat(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

long Count(const Json& events, const std::string& event) {
  return std::count(events.begin(), events.end(), Json(event));
}

const Json kBlack = Json::parse("[0, 0, 0, 1]");

TEST(FlowScenario, AFirstRunChoosesEnglishWatchesTheTitleAndItsIntroAndReachesTheStory) {
  const FlowRun run = RunFlow(
      "wait 0.3\nclick ButtonE\nclick ButtonJ\ndump\n"  // 0: chosen, the second press ignored
      "frames 20\ndump\nframes 1\ndump\n"               // 1: still Boot; 2: the title, black
      "wait 1\ndump\n"                                  // 3: faded in, the title voice
      "tap 0.5 0.5\ndump\n"                             // 4: the intro's images fading
      "wait 1\ndump\n"                                  // 5: the intro comic
      "wait 47.5\ndump\nwait 1\ndump\n"                 // 6: its last scene; 7: handed over
      "frames 30\ndump\n");                             // 8: the story screen
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 9u);
  const auto& d = run.dumps;

  EXPECT_EQ(d[0]["screen"], "Boot");
  EXPECT_EQ(d[0]["overlay"], nullptr);
  EXPECT_EQ(d[0]["save"]["selectLang"], "E");
  EXPECT_EQ(d[0]["events"], Json::parse(R"(["save", "load Boot", "save"])"))
      << "the settings made at the start, then one save for the choice";
  EXPECT_EQ(d[1]["screen"], "Boot") << "0.7 s after the press";

  EXPECT_EQ(d[2]["screen"], "TitleE");
  EXPECT_EQ(d[2]["events"], Json::parse(R"(["load TitleE"])"));
  EXPECT_EQ(d[2]["gameMode"], "Fading");
  EXPECT_EQ(d[2]["overlay"]["active"], true);
  EXPECT_EQ(d[2]["overlay"]["rgba"], kBlack) << "black from the first frame";

  EXPECT_EQ(d[3]["overlay"]["active"], false);
  EXPECT_EQ(d[3]["events"], Json::parse(R"(["play Vm001_060"])"));
  EXPECT_EQ(d[3]["gameMode"], "Fading");

  EXPECT_EQ(d[4]["gameMode"], "Fading") << "the title and the white layer fade first";
  EXPECT_EQ(d[4]["comic"]["shown"], Json::array());
  EXPECT_EQ(d[5]["gameMode"], "Comic");
  EXPECT_EQ(d[5]["comic"]["script"], "ComicManagerTitle");
  EXPECT_EQ(d[5]["comic"]["shown"], Json::parse(R"(["cine_top", "cine_bottom"])"));
  EXPECT_EQ(d[5]["events"], Json::parse(R"(["play TwinsSwing"])"));

  EXPECT_EQ(d[6]["comic"]["comicState"], 6);
  EXPECT_EQ(d[6]["gameMode"], "Comic");
  EXPECT_EQ(d[7]["comic"]["comicState"], 7);
  EXPECT_EQ(d[7]["gameMode"], "Fading");
  EXPECT_EQ(d[7]["screen"], "TitleE");

  EXPECT_EQ(d[8]["screen"], "AdvE");
  EXPECT_EQ(Count(d[8]["events"], "load AdvE"), 1);
  EXPECT_EQ(d[8]["comic"]["script"], "ComicManager");
  EXPECT_EQ(d[8]["channels"]["BGM"]["clip"], "TwinsSwing") << "the music goes on into the story";
}

// Each story screen enters black, plays its comic from the first frame and, at the hand-over,
// fades the music over 1.5 s and the screen over 1 s, then loads the play screen once.
TEST(FlowScenario, EveryStoryScreenPlaysItsComicAndHandsOverToPlayOnce) {
  const struct {
    const char* screen;
    const char* script;
    int handOver;  // the hand-over step, reached by as many clicks
    const char* first;
    bool stopsVoice;
  } cases[] = {
      {"AdvJ", "ComicManager", 11, "bg", true},
      {"AdvE", "ComicManager", 11, "bg", true},
      {"AdvC1", "ComicManager", 11, "bg", true},
      {"AdvC2", "ComicManager", 11, "bg", true},
      {"AdvQuickJ", "ComicManagerTest", 10, "c1_1", false},
      {"AdvQuickE", "ComicManagerTest", 10, "c1_1", false},
      {"AdvQuickC1", "ComicManagerTest", 10, "c1_1", false},
      {"AdvQuickC2", "ComicManagerTest", 10, "c1_1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const FlowRun run =
        RunFlow("dump\nframes 1\ndump\n" + Repeat("tap 0.5 0.5\n", c.handOver) + "dump\n" +
                    Repeat("tap 0.5 0.5\n", 3) + "dump\nwait 0.85\ndump\nwait 0.6\ndump\n",
                {"--start", c.screen});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 6u);
    const auto& d = run.dumps;
    EXPECT_EQ(d[0]["gameMode"], "Fading");
    EXPECT_EQ(d[0]["overlay"]["rgba"], kBlack);
    EXPECT_EQ(d[1]["gameMode"], "Comic");
    EXPECT_EQ(d[1]["comic"]["script"], c.script);
    EXPECT_EQ(d[1]["comic"]["shown"], Json::array({c.first}));
    EXPECT_EQ(d[1]["overlay"]["active"], true) << "fading in through the comic's first step";

    EXPECT_EQ(d[2]["comic"]["comicState"], c.handOver);
    EXPECT_EQ(d[2]["gameMode"], "Fading");
    EXPECT_EQ(Count(d[2]["events"], "stop Voice"), c.stopsVoice ? 1 : 0);
    EXPECT_EQ(Count(d[2]["events"], "fade BGM 0 1.5"), 1);

    EXPECT_EQ(d[3]["comic"]["comicState"], c.handOver) << "later clicks move nothing";
    EXPECT_EQ(d[3]["events"], Json::array()) << "no second fade";
    EXPECT_EQ(d[4]["screen"], "Play");
    EXPECT_EQ(d[4]["events"], Json::parse(R"(["load Play"])")) << "one load";
    const float volume = d[4]["channels"]["BGM"]["volume"].get<float>();
    EXPECT_GT(volume, 0) << "the music fade runs on into the play screen";
    EXPECT_LT(volume, 0.16f);
    EXPECT_EQ(d[5]["channels"]["BGM"]["volume"], 0) << "1.5 s after the hand-over";
  }
}

// The prototype's modes, through the controls on its scene select panel, which a press on the
// dimmed screen around it closes.
TEST(FlowScenario, ThePrototypeSwitchesItsModesThroughItsControlsAndLeavesForTheTitle) {
  const std::string open = "wait 1\nclick OpenArrow\nwait 1\n";
  const FlowRun run = RunFlow("frames 1\ndump\n" +                         // 0: the first page
                                  open + "click ComicButton\ndump\n" +     // 1: moves on
                                  "tap 0.5 0.5\ndump\n" +                  // 2: by clicks
                                  open + "click PlayModeButton\ndump\n" +  // 3: fading
                                  "wait 2\ndump\n" +                       // 4: play
                                  "tap 0.5 0.5\ndump\n" +                  // 5: no exit
                                  open + "click FinishModeButton\nwait 2\ndump\n" +  // 6
                                  "tap 0.5 0.5\ndump\nwait 2\ndump\n",               // 7, 8: exit
                              {"--start", "Prototype"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 9u);
  const auto& d = run.dumps;
  EXPECT_EQ(d[0]["screen"], "Prototype");
  EXPECT_EQ(d[0]["gameMode"], "Fading");
  EXPECT_EQ(d[0]["comic"]["comicState"], 0);
  EXPECT_EQ(d[0]["comic"]["shown"], Json::array({"bg"}));

  EXPECT_EQ(d[1]["gameMode"], "Comic");
  EXPECT_EQ(d[1]["comic"]["comicState"], 0) << "a button acts on its release: no page turned";
  EXPECT_EQ(d[2]["comic"]["comicState"], 1);

  EXPECT_EQ(d[3]["gameMode"], "Fading");
  EXPECT_EQ(d[4]["gameMode"], "Playing");
  EXPECT_EQ(d[4]["overlay"]["active"], false);
  EXPECT_EQ(d[5]["gameMode"], "Playing") << "a click in play does not leave";

  EXPECT_EQ(d[6]["gameMode"], "Finish");
  EXPECT_EQ(d[6]["overlay"]["rgba"][0], 1) << "fading in from white";
  EXPECT_EQ(d[7]["gameMode"], "Fading");
  EXPECT_EQ(d[7]["screen"], "Prototype");
  EXPECT_EQ(d[8]["screen"], "Title");
  EXPECT_EQ(d[8]["events"], Json::parse(R"(["load Title"])"));
}

}  // namespace
