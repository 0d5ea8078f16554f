// What a player sees of the play screen's controls and gauge: each control's hover and pressed
// looks, which follow the picture the game gave it (the finish button's state, the language
// marked current, auto-play), and the gauge's marks at the shown dancer's thresholds.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FileText.hpp"
#include "PlayFixture.hpp"
#include "game/menus/ManualWindow.hpp"
#include "game/menus/OptionWindow.hpp"
#include "game/menus/SettingWindow.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

namespace {

using playtest::PlayScreen;

std::filesystem::path DataDir() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("looks-") + test->name() + "-" + std::to_string(::getpid());
  std::replace(name.begin(), name.end(), '/', '_');
  return std::filesystem::path(TEMPO_TEST_DATA_DIR) / name;
}

#define ASSERT_STARTED(screen) ASSERT_TRUE((screen).started) << (screen).loadError.value_or("")

// The name of a look of `sprite`: NAME_hover, or NAME_hover_CODE for a language's picture.
std::string LookOf(const std::string& sprite, const std::string& look) {
  for (const char* code : {"_J", "_E", "_C1", "_C2"}) {
    const std::string suffix = code;
    if (sprite.size() > suffix.size() && sprite.ends_with(suffix))
      return sprite.substr(0, sprite.size() - suffix.size()) + "_" + look + suffix;
  }
  return sprite + "_" + look;
}

std::string SpriteOf(const PlayScreen& screen, std::string_view path) {
  const tempo::GameObject* object = screen.Object(path);
  const auto* image = object ? object->GetComponent<tempo::Image>() : nullptr;
  return image ? image->sprite : "(no image at " + std::string(path) + ")";
}

// A spot of the stage that no control covers.
void PointerAway(PlayScreen& screen) {
  screen.Pointer(0.3f, 0.55f);
}

// The pictures the control at `path` shows: pointer away, over it, held down over it, dragged off
// while held (and released there, which is no click).
struct Walk {
  std::string away, over, held, heldOff;
};
Walk WalkOver(PlayScreen& screen, std::string_view path) {
  Walk seen;
  PointerAway(screen);
  screen.RunFrames(1);
  seen.away = SpriteOf(screen, path);
  screen.PointerOver(path);
  screen.RunFrames(1);
  seen.over = SpriteOf(screen, path);
  screen.Press();
  screen.RunFrames(1);
  seen.held = SpriteOf(screen, path);
  PointerAway(screen);
  screen.RunFrames(1);
  seen.heldOff = SpriteOf(screen, path);
  screen.Release();
  screen.RunFrames(1);
  return seen;
}

void OpenMenu(PlayScreen& screen) {
  OptionWindow::optionWindow->Open();
  screen.RunSeconds(0.7f);
}

TEST(ControlLooks, EveryControlLightsUpUnderThePointerAndSinksInWhileHeld) {
  const struct Case {
    const char* path;
    const char* sprite;
    std::function<void(PlayScreen&)> open;
  } cases[] = {
      {"StartButton", "hud/start", nullptr},
      {"OpenArrow", "menu/arrow_open", nullptr},
      {"CloseArrow", "menu/arrow_close", OpenMenu},
      {"Scene1Button", "menu/scene1", OpenMenu},
      {"Scene2Button", "menu/scene2", OpenMenu},
      {"Scene3Button", "menu/scene3", OpenMenu},
      {"SettingButton", "menu/settings", OpenMenu},
      {"ManualButton", "menu/manual", OpenMenu},
      {"LanguageButton", "menu/language_closed", OpenMenu},
      {"SettingCloseButton", "ui/close", [](PlayScreen&) { SettingWindow::settingWindow->Open(); }},
      {"ManualCloseButton", "ui/close", [](PlayScreen&) { ManualWindow::manualWindow->Open(); }},
      {"LanguageCloseButton", "ui/close",
       [](PlayScreen&) { OptionWindow::optionWindow->OnPushSelectLangWindow(); }},
      {"LanguageEButton", "language/button_E",
       [](PlayScreen&) { OptionWindow::optionWindow->OnPushSelectLangWindow(); }},
      {"Canvas/UICanvas/ManualWindow/ManualWindowPanel/Manuals/ManualJ/Page1/ManualNext",
       "manual/next_J", [](PlayScreen&) { ManualWindow::manualWindow->Open(); }},
      {"Canvas/UICanvas/ManualWindow/ManualWindowPanel/Manuals/ManualJ/Page2/ManualBack",
       "manual/back_J",
       [](PlayScreen&) {
         ManualWindow::manualWindow->Open();
         ManualWindow::manualWindow->GoNext();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    PlayScreen screen(DataDir(), PlayScene::Scene1, [](SaveData& data) { data.selectLang = "J"; });
    ASSERT_STARTED(screen);
    screen.RunIntoPlay();
    if (c.open) c.open(screen);
    screen.RunFrames(1);
    const Walk seen = WalkOver(screen, c.path);
    EXPECT_EQ(seen.away, c.sprite);
    EXPECT_EQ(seen.over, LookOf(c.sprite, "hover"));
    EXPECT_EQ(seen.held, LookOf(c.sprite, "pressed"));
    EXPECT_EQ(seen.heldOff, c.sprite);
  }
}

// A control that cannot be pressed shows no hover: the reset button while the settings are
// the defaults, the finish button before the finish is possible.
TEST(ControlLooks, AControlThatCannotBePressedShowsNone) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  screen.RunIntoPlay();
  const Walk finish = WalkOver(screen, "FinishButton");
  for (const std::string& sprite : {finish.away, finish.over, finish.held, finish.heldOff})
    EXPECT_EQ(sprite, "hud/finish_disable");
  EXPECT_EQ(screen.Dump()["play"]["finishButton"]["sprite"], "disableSprite");

  SettingWindow::settingWindow->Open();
  screen.RunFrames(1);
  const Walk reset = WalkOver(screen, "DefaultButton");
  for (const std::string& sprite : {reset.away, reset.over, reset.held, reset.heldOff})
    EXPECT_EQ(sprite, "settings/reset");
}

// The finish button's looks belong to the picture of its state: the ready picture lights up,
// the accepted one that replaces it under the pointer does not, and leaving puts back the
// accepted picture, not the ready one it had before.
TEST(ControlLooks, TheFinishButtonsLookFollowsItsState) {
  PlayScreen screen(DataDir(), PlayScene::Scene2);
  ASSERT_STARTED(screen);
  ASSERT_TRUE(screen.AutoPlayTo("C"));
  screen.PointerOver("FinishButton");
  screen.RunFrames(1);
  EXPECT_EQ(SpriteOf(screen, "FinishButton"), "hud/finish_disable");
  // The finish becomes possible while the pointer rests on the button.
  ASSERT_TRUE(screen.RunUntil([&] { return screen.Manager().isFinishable; }, 30 * 60));
  screen.RunFrames(1);
  EXPECT_EQ(SpriteOf(screen, "FinishButton"), "hud/finish_normal_hover");
  EXPECT_EQ(screen.Dump()["play"]["finishButton"]["sprite"], "normalSprite");
  screen.Press();
  screen.RunFrames(1);
  EXPECT_EQ(SpriteOf(screen, "FinishButton"), "hud/finish_normal_pressed");
  EXPECT_EQ(screen.Dump()["play"]["finishButton"]["sprite"], "normalSprite");
  screen.Release();  // the click: the finish is accepted
  screen.RunFrames(1);
  EXPECT_TRUE(screen.Manager().isFinishing);
  EXPECT_EQ(SpriteOf(screen, "FinishButton"), "hud/finish_selected");
  EXPECT_EQ(screen.Dump()["play"]["finishButton"]["sprite"], "selectedSprite");
  PointerAway(screen);
  screen.RunFrames(1);
  EXPECT_EQ(SpriteOf(screen, "FinishButton"), "hud/finish_selected");
}

// A change of character makes the ready button non-interactive and leaves its picture: under
// the pointer it shows that picture, without the hover look it had a frame before.
TEST(ControlLooks, TheReadyFinishButtonLosesItsHoverWhenACharacterChangeDisablesIt) {
  PlayScreen screen(DataDir(), PlayScene::Scene2);
  ASSERT_STARTED(screen);
  ASSERT_TRUE(screen.AutoPlayTo("C"));
  ASSERT_TRUE(screen.RunUntil([&] { return screen.Manager().isFinishable; }, 30 * 60));
  screen.PointerOver("FinishButton");
  screen.RunFrames(1);
  EXPECT_EQ(SpriteOf(screen, "FinishButton"), "hud/finish_normal_hover");
  screen.engine.input().FeedKeyDown(tempo::Key::W);
  screen.RunFrames(2);
  EXPECT_EQ(SpriteOf(screen, "FinishButton"), "hud/finish_normal");
  const tempo::Json dump = screen.Dump();
  EXPECT_EQ(dump["play"]["finishButton"]["interactable"], false);
  EXPECT_EQ(dump["play"]["finishButton"]["sprite"], "normalSprite");
}

// The language marked current keeps its mark under the pointer, held and after a press; the
// menu's language button follows the list it opened and closed.
TEST(ControlLooks, TheCurrentLanguageKeepsItsMarkAndTheMenusLanguageButtonFollowsTheList) {
  PlayScreen screen(DataDir(), PlayScene::Scene1, [](SaveData& data) { data.selectLang = "E"; });
  ASSERT_STARTED(screen);
  screen.RunIntoPlay();
  OpenMenu(screen);
  screen.PointerOver("LanguageButton");
  screen.Press();
  screen.RunFrames(1);
  EXPECT_EQ(SpriteOf(screen, "LanguageButton"), "menu/language_closed_pressed");
  screen.Release();  // opens the list
  screen.RunFrames(1);
  EXPECT_EQ(SpriteOf(screen, "LanguageButton"), "menu/language_open_hover");

  const Walk current = WalkOver(screen, "LanguageEButton");
  EXPECT_EQ(current.away, "language/button_current_E");
  EXPECT_EQ(current.over, "language/button_current_hover_E");
  EXPECT_EQ(current.held, "language/button_current_pressed_E");
  EXPECT_EQ(current.heldOff, "language/button_current_E");
  // A whole press of the current language changes nothing, and the mark stays.
  screen.PointerOver("LanguageEButton");
  screen.Press();
  screen.RunFrames(1);
  screen.Release();
  screen.RunFrames(1);
  EXPECT_EQ(SpriteOf(screen, "LanguageEButton"), "language/button_current_hover_E");
  PointerAway(screen);
  screen.RunFrames(1);
  EXPECT_EQ(SpriteOf(screen, "LanguageEButton"), "language/button_current_E");
  EXPECT_EQ(SpriteOf(screen, "LanguageJButton"), "language/button_J");
  EXPECT_EQ(SpriteOf(screen, "LanguageButton"), "menu/language_open");

  screen.PointerOver("LanguageCloseButton");
  screen.Press();
  screen.RunFrames(1);
  screen.Release();
  screen.RunFrames(1);
  EXPECT_EQ(SpriteOf(screen, "LanguageButton"), "menu/language_closed");
}

// Auto-play's own hover pictures stay; held down it sinks in, in the state it is in.
TEST(ControlLooks, TheAutoPlayButtonSinksInWhileHeldInEitherState) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  screen.RunIntoPlay();
  for (const char* state : {"normal", "selected"}) {
    SCOPED_TRACE(state);
    const std::string sprite = std::string("hud/auto_") + state;
    screen.PointerOver("AutoPlayButton");
    screen.RunFrames(1);
    EXPECT_EQ(SpriteOf(screen, "AutoPlayButton"), sprite + "_hover");
    screen.Press();
    screen.RunFrames(2);
    EXPECT_EQ(SpriteOf(screen, "AutoPlayButton"), sprite + "_pressed");
    screen.Release();  // flips auto-play
    screen.RunFrames(1);
    PointerAway(screen);
    screen.RunFrames(1);
  }
  EXPECT_EQ(SpriteOf(screen, "AutoPlayButton"), "hud/auto_normal");
  EXPECT_FALSE(screen.Manager().isAutoPlaying());
}

// --- the pictures the screens bind

// Every look a screen's button names is a picture the build made, and each differs from the
// picture it is a look of; every button but the dimmed backdrop of the menu has looks.
void CollectButtons(const nlohmann::json& object, const std::string& lang,
                    std::vector<std::pair<std::string, std::string>>& looks,
                    std::vector<std::string>& bare) {
  std::string sprite;
  for (const auto& c : object.value("components", nlohmann::json::array())) {
    if (c["type"] == "Image") sprite = c.value("sprite", "");
    if (c["type"] != "Button") continue;
    const auto named = [&](std::string name) {
      for (std::size_t at; (at = name.find("{lang}")) != std::string::npos;)
        name.replace(at, 6, lang);
      return name;
    };
    for (const char* field : {"highlightedSprite", "pressedSprite"})
      if (c.contains(field)) looks.emplace_back(named(sprite), named(c[field]));
    for (const auto& look : c.value("looks", nlohmann::json::array()))
      for (std::size_t i = 1; i < look.size(); ++i)
        if (!look[i].get<std::string>().empty()) looks.emplace_back(named(look[0]), named(look[i]));
    if (!c.contains("highlightedSprite") && !c.contains("looks")) bare.push_back(object["name"]);
  }
  for (const auto& child : object.value("children", nlohmann::json::array()))
    CollectButtons(child, lang, looks, bare);
}

TEST(ControlLooks, EveryBoundLookIsAPictureOfItsOwn) {
  const std::filesystem::path content = TEMPO_BUILD_CONTENT_DIR;
  std::vector<std::pair<std::string, std::string>> looks;
  std::map<std::string, std::vector<std::string>> bare;
  for (const char* screen : {"Play", "Boot", "TitleLanguage", "Gallery"}) {
    const auto layout =
        nlohmann::json::parse(ReadFile(content / "screens" / (std::string(screen) + ".json")));
    for (const char* lang : {"J", "E", "C1", "C2"})
      for (const auto& root : layout["objects"]) CollectButtons(root, lang, looks, bare[screen]);
  }
  ASSERT_GT(looks.size(), 40u);
  for (const auto& [base, look] : looks) {
    SCOPED_TRACE(look);
    const auto file = [&](const std::string& name) {
      return content / "pictures" / (name + ".png");
    };
    ASSERT_TRUE(std::filesystem::is_regular_file(file(look)));
    ASSERT_TRUE(std::filesystem::is_regular_file(file(base))) << base;
    EXPECT_NE(ReadFile(file(look)), ReadFile(file(base))) << "a look that shows nothing new";
  }
  for (auto& [screen, names] : bare) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(names,
              screen == "Play" ? std::vector<std::string>{"BgPanel"} : std::vector<std::string>{})
        << screen;
  }
}

// The panels that carry text or controls hide what lies behind them: every pixel of their
// body (inside the rounded border) is opaque. The menu's panel was see-through before, and the
// dancer's bow, the menu's tab and the finish star showed through it and the language list.
TEST(PanelPictures, ThePanelsThatCarryTextAreOpaque) {
  const std::filesystem::path pictures =
      std::filesystem::path(TEMPO_BUILD_CONTENT_DIR) / "pictures";
  constexpr int kBorder = 40;  // the rounded corners and the rim
  for (const char* name : {"menu/option_panel", "language/list_panel", "settings/window",
                           "manual/window", "language/boot_window"}) {
    SCOPED_TRACE(name);
    SDL_Surface* loaded = IMG_Load((pictures / (std::string(name) + ".png")).c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    int seeThrough = 0;
    for (int y = kBorder; y < rgba->h - kBorder; ++y)
      for (int x = kBorder; x < rgba->w - kBorder; ++x)
        if (static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] < 255)
          ++seeThrough;
    SDL_FreeSurface(rgba);
    EXPECT_EQ(seeThrough, 0);
  }
}

// --- the gauge's marks

constexpr std::string_view kFillArea = "Canvas/UICanvas/EnegryMeter/FillArea";

// The window x of the mark's centre, and of the fill's right end at the mark's energy.
struct MarkSeen {
  bool shown;
  float markX, fillEndX;
};
std::vector<MarkSeen> Marks(PlayScreen& screen, const std::vector<float>& energies) {
  std::vector<MarkSeen> seen;
  for (int i = 0; i < 3; ++i) {
    const std::string path = std::string(kFillArea) + "/Mark" + std::to_string(i + 1);
    const tempo::GameObject& mark = *screen.Object(path);
    MarkSeen s{mark.activeSelf(), 0, 0};
    if (s.shown && i < static_cast<int>(energies.size())) {
      screen.Manager().nowEngery = energies[i];
      screen.RunFrames(1);
      const auto markAt = tempo::WindowPlacementOf(screen.engine, mark);
      const auto fillAt =
          tempo::WindowPlacementOf(screen.engine, *screen.Object(std::string(kFillArea) + "/Fill"));
      s.markX = tempo::Centre(markAt->pixels).x;
      s.fillEndX = fillAt->pixels.x + fillAt->pixels.width;
    }
    seen.push_back(s);
  }
  return seen;
}

TEST(GaugeMarks, StandWhereTheFillEndsAtTheShownDancersThresholdsAndMoveWithTheDancer) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  screen.RunIntoPlay();
  const struct {
    tempo::Key key;
    std::vector<float> thresholds;
  } dancers[] = {{tempo::Key::W, {500}},
                 {tempo::Key::E, {500}},
                 {tempo::Key::Q, {250, 650, 850}},
                 {tempo::Key::W, {500}}};
  for (const auto& dancer : dancers) {
    SCOPED_TRACE(dancer.thresholds.size());
    screen.engine.input().FeedKeyDown(dancer.key);
    screen.RunFrames(2);  // a dancer switched on for the first time starts in the next frame
    // The gauge stands still at the threshold while the dancer waits in its first dance.
    const std::vector<MarkSeen> seen = Marks(screen, dancer.thresholds);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].shown, i < dancer.thresholds.size()) << "mark " << i;
      if (seen[i].shown) {
        EXPECT_NEAR(seen[i].markX, seen[i].fillEndX, 0.5f) << "mark " << i;
      }
    }
    screen.Manager().nowEngery = 0;
  }
}

}  // namespace
