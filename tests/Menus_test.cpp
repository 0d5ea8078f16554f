// The play screen's menus, driven through the headless runner as a player drives them: the
// sliding option menu, the settings window, the manual, the language list and the letter keys.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FileSizeLimit.hpp"
#include "ScriptRun.hpp"

namespace {

using tempo::Json;

// The manual opens by itself 1.5 s into the first play; X puts it away again, so that the rest
// of a script starts from a screen with every window closed. The dump after it starts the
// events afresh.
const std::string kPlayReady = "wait 2\nkey X\nframes 1\ndump\n";

ScriptRun RunPlay(const std::string& script, std::vector<std::string_view> extra = {}) {
  std::vector<std::string_view> args{"--start", "Play"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunScript(kPlayReady + script, args);
}

const Json* FindNamed(const Json& objects, std::string_view name) {
  for (const Json& object : objects) {
    if (object["name"] == name) return &object;
    if (const Json* found = FindNamed(object["children"], name)) return found;
  }
  return nullptr;
}

// An object of a `tree` dump, by its name (the first in tree order).
const Json& Object(const Json& tree, std::string_view name) {
  const Json* found = FindNamed(tree["roots"], name);
  if (!found) throw std::runtime_error("no object " + std::string(name));
  return *found;
}

bool Active(const Json& tree, std::string_view name) {
  return Object(tree, name)["active"].get<bool>();
}

int Count(const Json& dump, std::string_view event) {
  const Json& events = dump["events"];
  return static_cast<int>(std::count(events.begin(), events.end(), Json(event)));
}

std::vector<float> Sliders(const Json& dump) {
  return dump["menus"]["sliders"].get<std::vector<float>>();
}

std::vector<float> SavedRates(const Json& dump) {
  const Json& save = dump["save"];
  return {save["bgmVolumeRate"], save["seVolumeRate"], save["voiceVolumeRate"],
          save["selfGainRate"], save["autoGainRate"]};
}

// Drags the character until the finish is possible: a second of fast strokes is about 240
// energy, the finish needs 1000 in the last charging animation.
std::string ChargeToFinishable() {
  std::string script = "click StartButton\npointer 0.3 0.3\ndown\nframes 1\n";
  for (int i = 0; i < 8 * 15; ++i) script += "move 0 0.4 1\nmove 0 -0.4 1\n";
  return script + "up\nframes 1\n";
}

std::string_view kOpenMenu = "click OpenArrow\nframes 15\n";

// --- option menu ----------------------------------------------------------------------------

TEST(OptionMenu, SlidesInHalfASecondAndDropsAToggleDuringTheSlide) {
  const ScriptRun run = RunPlay(
      "tree\nclick OpenArrow\ndump\ntree\nclick OpenArrow\nframes 11\ndump\nframes 1\n"
      "dump\ntree\nclick CloseArrow\ndump\ntree\nframes 15\ndump\ntree\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 11u);
  const Json& closed = run.dumps[1];
  EXPECT_FALSE(Active(closed, "BgPanel"));
  EXPECT_TRUE(Active(closed, "OpenArrow"));
  EXPECT_FALSE(Active(closed, "CloseArrow"));

  // Opening: the background comes at once, the arrows only when the panel has arrived.
  EXPECT_EQ(run.dumps[2]["menus"]["option"], Json::parse(R"({"isOpen": false, "isMoving": true})"));
  EXPECT_TRUE(Active(run.dumps[3], "BgPanel"));
  EXPECT_TRUE(Active(run.dumps[3], "OpenArrow"));
  EXPECT_FALSE(Active(run.dumps[3], "CloseArrow"));
  // The second press, two frames into the slide, is dropped: 15 frames after the first press
  // the menu is open, as the first press asked.
  EXPECT_EQ(run.dumps[4]["menus"]["option"], Json::parse(R"({"isOpen": false, "isMoving": true})"));
  EXPECT_EQ(run.dumps[5]["menus"]["option"], Json::parse(R"({"isOpen": true, "isMoving": false})"));
  EXPECT_TRUE(Active(run.dumps[6], "BgPanel"));
  EXPECT_FALSE(Active(run.dumps[6], "OpenArrow"));
  EXPECT_TRUE(Active(run.dumps[6], "CloseArrow"));

  // Closing: the background goes at once, the arrows change at the end.
  EXPECT_EQ(run.dumps[7]["menus"]["option"], Json::parse(R"({"isOpen": true, "isMoving": true})"));
  EXPECT_FALSE(Active(run.dumps[8], "BgPanel"));
  EXPECT_TRUE(Active(run.dumps[8], "CloseArrow"));
  EXPECT_EQ(run.dumps[9]["menus"]["option"],
            Json::parse(R"({"isOpen": false, "isMoving": false})"));
  EXPECT_TRUE(Active(run.dumps[10], "OpenArrow"));
  EXPECT_FALSE(Active(run.dumps[10], "CloseArrow"));
}

// Closed, the panel lies 500 units to the right of its open place: off the picture, so a
// script cannot press its buttons, and only its tab shows at the right edge.
TEST(OptionMenu, TheClosedPanelIsOffThePicture) {
  for (const char* button : {"Scene1Button", "SettingButton", "LanguageButton"}) {
    const ScriptRun run = RunPlay(std::string("click ") + button + "\n");
    EXPECT_EQ(run.status, 2) << button;
    EXPECT_NE(run.err.find("is not shown"), std::string::npos) << run.err;
  }
  const ScriptRun reopened =
      RunPlay(std::string(kOpenMenu) + "click CloseArrow\nframes 15\n" + "click SettingButton\n");
  EXPECT_EQ(reopened.status, 2);
  EXPECT_NE(reopened.err.find("is not shown"), std::string::npos) << reopened.err;
}

TEST(OptionMenu, CloseOnAClosedMenuChangesNothing) {
  // Q changes the character, which closes the menu; X closes it before it opens the manual.
  for (const char* key : {"Q", "X"}) {
    const ScriptRun run = RunPlay(std::string("tree\nkey ") + key + "\nframes 1\ndump\ntree\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[2]["menus"]["option"],
              Json::parse(R"({"isOpen": false, "isMoving": false})"))
        << key;
    EXPECT_EQ(Object(run.dumps[3], "OptionWindow"), Object(run.dumps[1], "OptionWindow")) << key;
  }
}

TEST(OptionMenu, AWindowOpenedDuringTheSlideLeavesTheMenuWhereItsSlideEnds) {
  struct Case {
    const char* button;
    const char* openWindow;  // what the dump shows of the window
  };
  for (const Case& c :
       {Case{"SettingButton", "/menus/setting"}, Case{"ManualButton", "/menus/manual/open"}}) {
    const ScriptRun run = RunPlay(std::string("click OpenArrow\nframes 8\nclick ") + c.button +
                                  "\ndump\nframes 10\ndump\n");
    ASSERT_EQ(run.status, 0) << c.button << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const Json& during = run.dumps[1];
    EXPECT_EQ(during[Json::json_pointer(c.openWindow)], true) << c.button;
    EXPECT_EQ(during["menus"]["option"]["isMoving"], true) << c.button;
    // The menu's own Close was dropped: it ends open.
    EXPECT_EQ(run.dumps[2]["menus"]["option"],
              Json::parse(R"({"isOpen": true, "isMoving": false})"))
        << c.button;
    EXPECT_EQ(run.dumps[2][Json::json_pointer(c.openWindow)], true) << c.button;
  }
}

TEST(OptionMenu, AWindowOpenedFromTheOpenMenuClosesTheMenu) {
  const ScriptRun run = RunPlay(std::string(kOpenMenu) + "click SettingButton\nframes 15\ndump\n" +
                                std::string(kOpenMenu) + "click ManualButton\nframes 15\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.dumps[1]["menus"]["option"]["isOpen"], false);
  EXPECT_EQ(run.dumps[1]["menus"]["setting"], true);
  EXPECT_EQ(run.dumps[2]["menus"]["option"]["isOpen"], false);
  EXPECT_EQ(run.dumps[2]["menus"]["manual"]["open"], true);
}

TEST(OptionMenu, CharacterButtonsSwitchTheCharacterAndCloseTheMenu) {
  for (int n : {1, 2, 0}) {
    const ScriptRun run = RunPlay(std::string(kOpenMenu) + "click Scene" + std::to_string(n + 1) +
                                  "Button\ndump\nframes 15\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[1]["play"]["character"], n);
    EXPECT_EQ(run.dumps[1]["playScene"], "Scene" + std::to_string(n + 1));
    EXPECT_EQ(run.dumps[1]["menus"]["option"],
              Json::parse(R"({"isOpen": true, "isMoving": true})"));
    EXPECT_EQ(run.dumps[2]["menus"]["option"]["isOpen"], false);
  }
}

// The finish closes every window, saves the settings, and stops only the buttons under
// PlayButtons: the arrows and the windows' own controls keep working.
TEST(OptionMenu, TheFinishClosesTheWindowsAndStopsOnlyThePlayButtons) {
  const ScriptRun run = RunPlay(ChargeToFinishable() + "key C\nframes 1\ndump\nkey F\nframes 1\n" +
                                "dump\n" + std::string(kOpenMenu) +
                                "dump\nclick Scene2Button\nclick SettingButton\nclick "
                                "ManualButton\nclick LanguageButton\nframes 1\ndump\nclick "
                                "CloseArrow\nframes 15\ndump\nkey C\nframes 1\nslide "
                                "BgmSlider 0.5\nclick SettingCloseButton\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 7u);
  ASSERT_EQ(run.dumps[1]["play"]["isFinishable"], true);
  EXPECT_EQ(run.dumps[1]["menus"]["setting"], true);

  const Json& finishing = run.dumps[2];
  EXPECT_EQ(finishing["play"]["isFinishing"], true);
  EXPECT_EQ(finishing["menus"]["setting"], false);
  EXPECT_EQ(finishing["menus"]["manual"]["open"], false);
  EXPECT_EQ(Count(finishing, "save"), 1);

  // The arrow still opens the menu; the buttons under PlayButtons let the clicks through.
  EXPECT_EQ(run.dumps[3]["menus"]["option"]["isOpen"], true);
  const Json& pressed = run.dumps[4];
  EXPECT_EQ(pressed["play"]["character"], 0);
  EXPECT_EQ(pressed["menus"]["setting"], false);
  EXPECT_EQ(pressed["menus"]["manual"]["open"], false);
  EXPECT_EQ(pressed["menus"]["language"], false);
  EXPECT_EQ(pressed["menus"]["option"]["isOpen"], true);
  EXPECT_EQ(run.dumps[5]["menus"]["option"]["isOpen"], false);
  // The settings window's own controls are not play buttons either.
  EXPECT_EQ(run.dumps[6]["menus"]["setting"], false);
  EXPECT_EQ(run.dumps[6]["save"]["bgmVolumeRate"], 0.5f);
}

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

// --- manual ---------------------------------------------------------------------------------

// Chooses a language in the menu's list; the play screen reloads in it a second later.
std::string ChooseLanguage(std::string_view code) {
  return std::string(kOpenMenu) + "click LanguageButton\nclick Language" + std::string(code) +
         "Button\nwait 2.5\n";
}

TEST(ManualWindow, OpensByItselfAtTheFirstPlayOnly) {
  const ScriptRun run = RunScript(
      "wait 1.4\ndump\nframes 3\ndump\nkey X\nframes 1\n" + ChooseLanguage("E") + "wait 2\ndump\n",
      {"--start", "Play"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.dumps[0]["menus"]["manual"]["open"], false);
  EXPECT_EQ(run.dumps[1]["menus"]["manual"]["open"], true);
  EXPECT_EQ(run.dumps[1]["save"]["isViewManual"], true);
  EXPECT_EQ(Count(run.dumps[1], "save"), 1);
  EXPECT_EQ(run.dumps[2]["menus"]["manual"]["open"], false);
}

TEST(ManualWindow, JapaneseHasTwoPagesThatTheButtonsTurn) {
  const ScriptRun run = RunPlay(ChooseLanguage("J") +
                                "key X\nframes 1\ndump\nclick ManualNext\ndump\nclick "
                                "ManualBack\ndump\nclick ManualNext\nclick ManualDone\ndump\nkey "
                                "X\nframes 1\ndump\ntree\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 7u);
  EXPECT_EQ(run.dumps[1]["save"]["selectLang"], "J");
  EXPECT_EQ(run.dumps[1]["menus"]["manual"], Json::parse(R"({"open": true, "set": 0, "page": 0})"));
  EXPECT_EQ(run.dumps[2]["menus"]["manual"], Json::parse(R"({"open": true, "set": 0, "page": 1})"));
  EXPECT_EQ(run.dumps[3]["menus"]["manual"], Json::parse(R"({"open": true, "set": 0, "page": 0})"));
  // Next on the last page closes the window, which keeps its page until it opens again.
  EXPECT_EQ(run.dumps[4]["menus"]["manual"],
            Json::parse(R"({"open": false, "set": 0, "page": 1})"));
  EXPECT_EQ(run.dumps[5]["menus"]["manual"], Json::parse(R"({"open": true, "set": 0, "page": 0})"));
  EXPECT_EQ(Object(run.dumps[6], "ManualJ")["children"].size(), 2u);
}

TEST(ManualWindow, TheOtherLanguagesHaveOnePageInTheirOwnSet) {
  struct Case {
    const char* code;
    int set;
  };
  for (const Case& c : {Case{"E", 1}, Case{"C1", 2}, Case{"C2", 3}}) {
    const ScriptRun run = RunPlay(ChooseLanguage(c.code) + "key X\nframes 1\ndump\ntree\n");
    ASSERT_EQ(run.status, 0) << c.code << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[1]["save"]["selectLang"], c.code);
    Json expected = {{"open", true}, {"set", c.set}, {"page", 0}};
    EXPECT_EQ(run.dumps[1]["menus"]["manual"], expected) << c.code;
    const Json& set = Object(run.dumps[2], std::string("Manual") + c.code);
    EXPECT_EQ(set["children"].size(), 1u) << c.code;
    EXPECT_EQ(set["active"], true) << c.code;
    EXPECT_FALSE(Active(run.dumps[2], "ManualJ")) << c.code;
  }
}

// --- language list --------------------------------------------------------------------------

TEST(LanguageList, EachButtonSavesItsCodeAndReloadsThePlayScreen) {
  struct Case {
    const char* button;  // in the list's order
    const char* code;
  };
  for (const Case& c : {Case{"LanguageJButton", "J"}, Case{"LanguageEButton", "E"},
                        Case{"LanguageC2Button", "C2"}, Case{"LanguageC1Button", "C1"}}) {
    const ScriptRun run = RunPlay(std::string(kOpenMenu) + "click LanguageButton\ndump\nclick " +
                                  c.button + "\ndump\nwait 2\ndump\n");
    ASSERT_EQ(run.status, 0) << c.button << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[1]["menus"]["language"], true);
    const Json& chosen = run.dumps[2];
    EXPECT_EQ(chosen["save"]["selectLang"], c.code);
    EXPECT_EQ(Count(chosen, "save"), 1);
    EXPECT_EQ(chosen["gameMode"], "Fading");
    const Json& reloaded = run.dumps[3];
    EXPECT_EQ(Count(reloaded, "load Play"), 1) << reloaded["events"];
    EXPECT_EQ(reloaded["menus"]["language"], false);
  }
}

TEST(LanguageList, TheButtonsComeInTheListsOwnOrder) {
  const ScriptRun run = RunPlay("tree\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> names;
  for (const Json& button : Object(run.dumps[1], "Langs")["children"])
    names.push_back(button["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"LanguageJButton", "LanguageEButton",
                                             "LanguageC2Button", "LanguageC1Button"}));
}

// The colour of the screenshot at a point of the 1920 x 1080 canvas (origin at its centre, y up),
// shot at 1280 x 720; nothing when the file does not load.
std::optional<SDL_Color> ColourAt(const std::filesystem::path& file, float x, float y) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  const int px = static_cast<int>(640 + x * 2 / 3), py = static_cast<int>(360 - y * 2 / 3);
  const auto* p = static_cast<const Uint8*>(rgba->pixels) + py * rgba->pitch + px * 4;
  const SDL_Color colour{p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(rgba);
  return colour;
}

bool Gold(SDL_Color c) {
  return c.r > 200 && c.b < 120;
}

TEST(LanguageList, MarksTheCurrentLanguageAndShowsTheListOpenOnItsButton) {
  // The list's buttons from the top, where the canvas has them: the list is centred at
  // (70, -60), left of the menu's arrow, its buttons 125 apart from y 125 within it.
  const char* order[4] = {"J", "E", "C2", "C1"};
  const std::filesystem::path shot =
      std::filesystem::path(TEMPO_TEST_DATA_DIR) / "menus-language.png";
  for (const char* current : {"None", "J", "E", "C2", "C1"}) {
    const std::string choose =
        std::string(current) == "None" ? std::string() : ChooseLanguage(current);
    const ScriptRun run = RunPlay(choose + std::string(kOpenMenu) +
                                  "click LanguageButton\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(run.status, 0) << current << run.err;
    for (int i = 0; i < 4; ++i) {
      // The left end of the pill, beside the language's name.
      const auto colour = ColourAt(shot, 70 - 175, -60 + 125 - 125.0f * i);
      ASSERT_TRUE(colour) << shot;
      EXPECT_EQ(Gold(*colour), std::string(order[i]) == current)
          << "current " << current << ", button " << order[i];
    }
    // The menu's language button has its lit face while the list is open.
    const auto button = ColourAt(shot, 960 - 250 + 20, -470 - 40);
    ASSERT_TRUE(button);
    EXPECT_TRUE(Gold(*button)) << current;
  }
  std::filesystem::remove(shot);
}

TEST(LanguageList, TheCurrentLanguageChangesNothing) {
  const ScriptRun run = RunPlay(ChooseLanguage("C2") + std::string(kOpenMenu) +
                                "click LanguageButton\ndump\nclick LanguageC2Button\nwait 2\n"
                                "dump\nclick LanguageCloseButton\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u);
  EXPECT_EQ(run.dumps[1]["menus"]["language"], true);
  const Json& again = run.dumps[2];
  EXPECT_EQ(again["events"], Json::array());
  EXPECT_EQ(again["menus"]["language"], true);
  EXPECT_EQ(again["gameMode"], "Playing");
  EXPECT_EQ(run.dumps[3]["menus"]["language"], false);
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

TEST(Menus, ThePlayScreenStartsWithEveryWindowClosedAndTheSavedRates) {
  for (const char* script : {"dump\n", "frames 1\ndump\n"}) {
    const ScriptRun run = RunScript(script, {"--start", "Play"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.dumps[0]["menus"], Json::parse(R"({"option": {"isOpen": false, "isMoving": false},
        "setting": false, "manual": {"open": false, "set": null, "page": null},
        "language": false, "sliders": [0.8, 0.8, 0.8, 0.5, 0.5], "defaultButton": false})"))
        << script;
  }
}

TEST(Menus, AreNullOffThePlayScreen) {
  const ScriptRun run = RunScript("dump\n", {"--start", "Gallery"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.dumps[0]["menus"].is_null());
}

}  // namespace
