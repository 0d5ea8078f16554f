// The play screen's menus, driven through the headless runner as a player drives them: the
// sliding option menu, the manual and the language list. The settings window and the letter
// keys are in SettingsAndShortcuts_test.cpp.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MenuScript.hpp"

namespace {

using namespace menutest;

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
