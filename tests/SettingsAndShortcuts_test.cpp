// The play screen's settings window and letter keys, driven through the headless runner as a
// player drives them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileSizeLimit.hpp"
#include "MenuScript.hpp"

namespace {

using namespace menutest;

// --- settings window ------------------------------------------------------------------------

// View coordinates of the music slider's handle at 0.8: the settings window is centred, the
// slider's track (600 units) is centred at (170, 230) of the 1920 x 1080 canvas.
constexpr float kMusicHandleX = (960 + 170 - 300 + 0.8f * 600) / 1920;
constexpr float kMusicHandleY = (540 + 230) / 1080.0f;

TEST(SettingWindow, AMusicDragSetsTheVolumeAndSavesAtEveryDragEvent) {
  std::string script = "key C\nframes 1\ndump\npointer " + std::to_string(kMusicHandleX) + " " +
                       std::to_string(kMusicHandleY) + "\ndown\nframes 1\ndump\n";
  for (int i = 0; i < 3; ++i) script += "move -0.05 0 1\ndump\n";
  script += "up\nframes 1\ndump\n";
  const ScriptRun run = RunPlay(script);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 7u);
  EXPECT_EQ(Count(run.dumps[2], "save"), 0);  // a press on the handle moves nothing
  float last = 0.8f;
  for (int i = 3; i < 6; ++i) {
    const Json& drag = run.dumps[i];
    const float music = Sliders(drag)[0];
    EXPECT_LT(music, last) << "drag " << i;
    last = music;
    EXPECT_EQ(Count(drag, "save"), 1) << "drag " << i;
    EXPECT_FLOAT_EQ(drag["save"]["bgmVolumeRate"].get<float>(), music);
    EXPECT_FLOAT_EQ(drag["channels"]["BGM"]["volume"].get<float>(), 0.2f * music);
    EXPECT_EQ(drag["events"].size(), 1u) << drag["events"];
  }
  EXPECT_EQ(Count(run.dumps[6], "save"), 1);
}

TEST(SettingWindow, EachSliderFeedsItsRateAndOnlyTheEffectAndVoicePlayATestOnRelease) {
  struct Case {
    const char* slider;
    int index;
    const char* testSound;  // nullptr: none
  };
  for (const Case& c : {Case{"BgmSlider", 0, nullptr}, Case{"SeSlider", 1, "play System"},
                        Case{"VoiceSlider", 2, "play Vm001_060"}, Case{"SelfSlider", 3, nullptr},
                        Case{"AutoSlider", 4, nullptr}}) {
    const ScriptRun run =
        RunPlay(std::string("key C\nframes 1\ndump\nslide ") + c.slider + " 0.3\ndump\n");
    ASSERT_EQ(run.status, 0) << c.slider << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const Json& slid = run.dumps[2];
    std::vector<float> expected{0.8f, 0.8f, 0.8f, 0.5f, 0.5f};
    expected[c.index] = 0.3f;
    EXPECT_EQ(Sliders(slid), expected) << c.slider;
    EXPECT_EQ(SavedRates(slid), expected) << c.slider;
    // Three drags and the release each save once; the test sound comes last.
    EXPECT_EQ(Count(slid, "save"), 4) << c.slider << slid["events"];
    int plays = 0;
    for (const Json& event : slid["events"])
      plays += event.get<std::string>().rfind("play ", 0) == 0;
    EXPECT_EQ(plays, c.testSound ? 1 : 0) << c.slider << slid["events"];
    if (c.testSound) {
      EXPECT_EQ(slid["events"].back(), c.testSound) << c.slider;
    }
  }
}

TEST(SettingWindow, APressWithoutADragAppliesThroughTheRelease) {
  // A tap on the music track where 0.2 lies: the value jumps there, and only the release
  // applies and saves it.
  const float x = (960 + 170 - 300 + 0.2f * 600) / 1920;
  const ScriptRun run = RunPlay("key C\nframes 1\ndump\ntap " + std::to_string(x) + " " +
                                std::to_string(kMusicHandleY) + "\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  const Json& tapped = run.dumps[2];
  EXPECT_NEAR(Sliders(tapped)[0], 0.2f, 1e-3f);
  EXPECT_EQ(tapped["save"]["bgmVolumeRate"], Sliders(tapped)[0]);
  EXPECT_EQ(tapped["events"], Json::parse(R"(["save"])"));
}

TEST(SettingWindow, OpeningItEmitsNothing) {
  const ScriptRun run =
      RunPlay(std::string(kOpenMenu) + "dump\nclick SettingButton\nframes 15\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.dumps[2]["menus"]["setting"], true);
  EXPECT_EQ(run.dumps[2]["events"], Json::array());
}

TEST(SettingWindow, ResetPutsTheDefaultsBackAndTheButtonFollowsTheSliders) {
  const ScriptRun run = RunPlay(
      "key C\nframes 1\ndump\nslide SeSlider 0.1\nslide AutoSlider 0.9\ndump\n"
      "click DefaultButton\ndump\nslide VoiceSlider 0.25\ndump\nslide VoiceSlider 0.8\n"
      "dump\nclick DefaultButton\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 7u);
  const std::vector<float> defaults{0.8f, 0.8f, 0.8f, 0.5f, 0.5f};
  EXPECT_EQ(run.dumps[1]["menus"]["defaultButton"], false);
  EXPECT_EQ(run.dumps[2]["menus"]["defaultButton"], true);

  const Json& reset = run.dumps[3];
  EXPECT_EQ(Sliders(reset), defaults);
  EXPECT_EQ(SavedRates(reset), defaults);
  EXPECT_EQ(Count(reset, "save"), 1);
  EXPECT_EQ(reset["menus"]["defaultButton"], false);

  EXPECT_EQ(run.dumps[4]["menus"]["defaultButton"], true);
  // Back on its default exactly: nothing to reset, and a press on the greyed button does
  // nothing.
  EXPECT_EQ(Sliders(run.dumps[5]), defaults);
  EXPECT_EQ(run.dumps[5]["menus"]["defaultButton"], false);
  EXPECT_EQ(Count(run.dumps[6], "save"), 0);
}

TEST(SettingWindow, TheCloseButtonClosesAndSavesAndAQuitSavesTheSliders) {
  const std::filesystem::path dir = std::filesystem::path(TEMPO_TEST_DATA_DIR) / "menus-quit";
  std::filesystem::remove_all(dir);
  const ScriptRun first =
      RunPlay("key C\nframes 1\nslide BgmSlider 0.4\ndump\nclick SettingCloseButton\ndump\n",
              {"--data-dir", dir.c_str()});
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(first.dumps.size(), 3u);
  EXPECT_EQ(first.dumps[2]["menus"]["setting"], false);
  EXPECT_EQ(Count(first.dumps[2], "save"), 1);
  // The next run reads what the last one left; its reset button is ready at once.
  const ScriptRun second =
      RunScript("frames 1\ndump\n", {"--start", "Play", "--data-dir", dir.c_str()});
  std::filesystem::remove_all(dir);
  ASSERT_EQ(second.status, 0) << second.err;
  ASSERT_EQ(second.dumps.size(), 1u);
  EXPECT_EQ(second.dumps[0]["save"]["bgmVolumeRate"], 0.4f);
  EXPECT_EQ(Sliders(second.dumps[0])[0], 0.4f);
  EXPECT_EQ(second.dumps[0]["menus"]["defaultButton"], true);
}

// --- keys -----------------------------------------------------------------------------------

TEST(Shortcuts, EachKeyActsOnItsOwnPart) {
  struct Case {
    const char* keys;     // pressed one after another
    const char* pointer;  // what the dump shows
    Json expected;
  };
  const Case cases[] = {
      {"W", "/play/character", 1},
      {"E", "/play/character", 2},
      {"W Q", "/play/character", 0},
      {"A", "/play/isAutoPlaying", true},
      {"A A", "/play/isAutoPlaying", false},
      {"A W", "/play/isAutoPlaying", false},  // a change of character ends auto-play
      {"F", "/play/isFinishing", false},      // not finishable yet
      {"S", "/save/selfGainRate", 0.6f},
      {"D", "/save/selfGainRate", 0.4f},
      {"Z", "/menus/option/isMoving", true},
      {"X", "/menus/manual/open", true},
      {"C", "/menus/setting", true},
      {"X Z", "/menus/manual/open", false},
      {"C X", "/menus/setting", false},
      {"C X", "/menus/manual/open", true},
      {"X C", "/menus/manual/open", false},
      {"C C", "/menus/setting", false},
      {"Z Z", "/menus/option", {{"isOpen", false}, {"isMoving", true}}},  // dropped mid-slide
      {"C S", "/menus/sliders/3", 0.6f},
      {"C S", "/menus/defaultButton", true},
      {"C S D", "/menus/defaultButton", false},
  };
  for (const Case& c : cases) {
    std::string script;
    std::istringstream keys(c.keys);
    for (std::string key; keys >> key;) script += "key " + key + "\nframes 1\n";
    const ScriptRun run = RunPlay(script + "dump\n");
    ASSERT_EQ(run.status, 0) << c.keys << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[1][Json::json_pointer(c.pointer)], c.expected) << c.keys;
  }
}

TEST(Shortcuts, DuringTheFinishOnlyTheGainAndWindowKeysAct) {
  const ScriptRun run = RunPlay(ChargeToFinishable() +
                                "key F\nframes 1\ndump\nkey W\nframes 1\nkey A\nframes 1\n"
                                "key F\nframes 1\ndump\nkey S\nframes 1\nkey C\nframes 1\n"
                                "dump\nkey X\nframes 1\ndump\nkey Z\nframes 1\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 6u);
  const Json& finishing = run.dumps[1];
  ASSERT_EQ(finishing["play"]["isFinishing"], true);
  const Json& refused = run.dumps[2];
  EXPECT_EQ(refused["play"]["character"], 0);
  EXPECT_EQ(refused["play"]["isAutoPlaying"], finishing["play"]["isAutoPlaying"]);
  EXPECT_EQ(refused["play"]["nowAnim"], finishing["play"]["nowAnim"]);
  EXPECT_EQ(Count(refused, "save"), 0);
  EXPECT_EQ(run.dumps[3]["save"]["selfGainRate"], 0.6f);
  EXPECT_EQ(run.dumps[3]["menus"]["setting"], true);
  EXPECT_EQ(run.dumps[4]["menus"]["setting"], false);
  EXPECT_EQ(run.dumps[4]["menus"]["manual"]["open"], true);
  EXPECT_EQ(run.dumps[5]["menus"]["manual"]["open"], false);
  EXPECT_EQ(run.dumps[5]["menus"]["option"]["isMoving"], true);
}

TEST(Shortcuts, GainStepsClampAndLogTheNewRate) {
  struct Case {
    char key;
    int presses;
    float rate;
    const char* lastDebug;
  };
  for (const Case& c : {Case{'S', 5, 1.0f, "debug 1.0"}, Case{'S', 7, 1.0f, "debug 1.0"},
                        Case{'D', 5, 1.4901161e-08f, "debug 1.4901161e-08"},
                        Case{'D', 6, 0.0f, "debug 0.0"}, Case{'D', 8, 0.0f, "debug 0.0"}}) {
    std::string script;
    for (int i = 0; i < c.presses; ++i) script += std::string("key ") + c.key + "\nframes 1\n";
    const ScriptRun run = RunPlay(script + "dump\n");
    ASSERT_EQ(run.status, 0) << c.key << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& stepped = run.dumps[1];
    EXPECT_EQ(stepped["save"]["selfGainRate"].get<float>(), c.rate) << c.key << c.presses;
    EXPECT_EQ(Count(stepped, "save"), c.presses);
    std::vector<std::string> debug;
    for (const Json& event : stepped["events"]) {
      const std::string text = event;
      if (text.rfind("debug ", 0) == 0) debug.push_back(text);
    }
    ASSERT_EQ(debug.size(), static_cast<std::size_t>(c.presses));
    EXPECT_EQ(debug.front(), c.key == 'S' ? "debug 0.6" : "debug 0.4");
    EXPECT_EQ(debug.back(), c.lastDebug) << c.key << c.presses;
  }
}

// A gain changed by key while the window is closed reaches the sliders too, so that no later
// close of the window (a key, the finish, the quit) writes the older value back.
TEST(Shortcuts, AGainKeyKeepsTheClosedWindowsSlidersInStep) {
  const std::filesystem::path dir = std::filesystem::path(TEMPO_TEST_DATA_DIR) / "menus-drift";
  std::filesystem::remove_all(dir);
  const ScriptRun run = RunPlay(
      "key D\nframes 1\ndump\nkey Z\nframes 1\ndump\nkey S\nframes 1\nkey S\nframes 1\nkey X\n"
      "frames 1\ndump\nkey C\nframes 1\ndump\nkey D\nframes 1\n",
      {"--data-dir", dir.c_str()});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 5u);
  EXPECT_EQ(run.dumps[1]["menus"]["sliders"][3], 0.4f);
  EXPECT_EQ(run.dumps[1]["menus"]["defaultButton"], true);
  EXPECT_EQ(run.dumps[2]["save"]["selfGainRate"], 0.4f);  // Z closed the settings window
  EXPECT_EQ(run.dumps[3]["save"]["selfGainRate"], 0.6f);  // so did X
  EXPECT_EQ(run.dumps[4]["menus"]["sliders"][3], 0.6f);
  // The last D came with the window open, and the quit closed it.
  const ScriptRun next = RunScript("dump\n", {"--start", "Play", "--data-dir", dir.c_str()});
  std::filesystem::remove_all(dir);
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.dumps[0]["save"]["selfGainRate"], 0.5f);
}

// A full disk: the save fails, and the key's rate stays in the record and on the slider rather
// than being read back from the old file.
TEST(Shortcuts, AGainKeyOnAFullDiskKeepsTheNewRate) {
  const std::filesystem::path dir = std::filesystem::path(TEMPO_TEST_DATA_DIR) / "menus-full";
  std::filesystem::remove_all(dir);
  ASSERT_EQ(RunPlay("", {"--data-dir", dir.c_str()}).status, 0);
  ScriptRun full;
  {
    FileSizeLimit limit(16);
    full = RunPlay("key S\nframes 1\ndump\n", {"--data-dir", dir.c_str()});
  }
  ASSERT_EQ(full.status, 0) << full.err;
  ASSERT_EQ(full.dumps.size(), 2u);
  const Json& stepped = full.dumps[1];
  EXPECT_EQ(Count(stepped, "save"), 0);
  EXPECT_EQ(stepped["save"]["selfGainRate"], 0.6f);
  EXPECT_EQ(stepped["menus"]["sliders"][3], 0.6f);
  const ScriptRun next = RunPlay("", {"--data-dir", dir.c_str()});
  std::filesystem::remove_all(dir);
  EXPECT_EQ(next.dumps[0]["save"]["selfGainRate"], 0.5f);  // the full disk kept the old file
}

}  // namespace
