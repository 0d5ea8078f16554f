// How the play screen's windows meet on the screen: which one is on top and takes the pointer
// when several are open, where the language list lies beside the menu's arrow, the manual's page
// controls inside its window, and the language the menus' labels are drawn in.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PlayFixture.hpp"
#include "ScriptRun.hpp"
#include "game/menus/LanguageText.hpp"
#include "game/menus/ManualWindow.hpp"
#include "game/menus/SettingWindow.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

using tempo::Json;

// A run on the play screen, which must end with status 0 and give so many dumps.
class PlayRun : public ::testing::Test {
 protected:
  // From the first play, whose manual opens by itself.
  void RunFirstPlay(const std::string& script, std::size_t dumps) {
    run = RunScript(script, {"--start", "Play"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), dumps);
  }
  // As in the menu tests: past the manual that opens by itself, every window closed.
  void RunPlay(const std::string& script, std::size_t dumps) {
    RunFirstPlay("wait 2\nkey X\nframes 1\n" + script, dumps);
  }
  ScriptRun run;
};
class MenuLayout : public PlayRun {};

// The menu opened, and the language list from it.
const std::string kOpenTheLanguageList = "click OpenArrow\nwait 0.6\nclick LanguageButton\n";
class WindowOrder : public PlayRun {};

float VoiceSlider(const Json& dump) {
  return dump["menus"]["sliders"][2].get<float>();
}

std::filesystem::path DataDir() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::path(TEMPO_TEST_DATA_DIR) /
         (std::string("layout-") + test->name() + "-" + std::to_string(::getpid()));
}

// --- the language list and the arrow

TEST_F(MenuLayout, TheOpenLanguageListLeavesTheCloseArrowToBePressed) {
  ASSERT_NO_FATAL_FAILURE(
      RunPlay(kOpenTheLanguageList + "dump\nclick CloseArrow\nwait 0.6\ndump\n", 2));
  EXPECT_EQ(run.dumps[0]["menus"]["language"], true);
  // The tap at the arrow's centre reached the arrow, not the list: the menu slid away.
  EXPECT_EQ(run.dumps[1]["menus"]["option"],
            Json::parse(R"({"isOpen": false, "isMoving": false})"));
}

// --- the window opened last is on top

TEST_F(WindowOrder, SettingsOpenedFromTheMenuOverTheManualTakeTheClicks) {
  // The first play: the manual opens by itself, then the menu and from it the settings.
  ASSERT_NO_FATAL_FAILURE(
      RunFirstPlay("wait 2\nclick OpenArrow\nwait 0.6\nclick SettingButton\nwait 0.6\ndump\n"
                   "click VoiceSlider\ndump\nclick SettingCloseButton\ndump\n",
                   3));
  EXPECT_EQ(run.dumps[0]["menus"]["manual"]["open"], true);
  EXPECT_EQ(run.dumps[0]["menus"]["setting"], true);
  const float before = VoiceSlider(run.dumps[0]);
  // A press at the middle of the window lands on its voice slider, not on the manual under it.
  EXPECT_NE(VoiceSlider(run.dumps[1]), before);
  // Its close button, which the manual's page would cover, closes it and leaves the manual.
  EXPECT_EQ(run.dumps[2]["menus"]["setting"], false);
  EXPECT_EQ(run.dumps[2]["menus"]["manual"]["open"], true);
}

TEST_F(WindowOrder, TheMenuOpenedOverTheSettingsTakesTheClicks) {
  ASSERT_NO_FATAL_FAILURE(
      RunPlay("key C\nframes 1\nclick OpenArrow\nwait 0.6\ndump\nclick VoiceSlider\nwait 0.6\n"
              "dump\n",
              2));
  EXPECT_EQ(run.dumps[0]["menus"]["setting"], true);
  EXPECT_EQ(run.dumps[0]["menus"]["option"]["isOpen"], true);
  // The menu's dimmed background lies over the settings: the press closes the menu and leaves
  // the slider as it was.
  EXPECT_EQ(run.dumps[1]["menus"]["option"]["isOpen"], false);
  EXPECT_EQ(VoiceSlider(run.dumps[1]), VoiceSlider(run.dumps[0]));
}

TEST_F(WindowOrder, TheMenuReopenedOverAnOpenLanguageListKeepsTheListOnTop) {
  ASSERT_NO_FATAL_FAILURE(
      RunPlay(kOpenTheLanguageList + "click CloseArrow\nwait 0.6\n"
                                     "click OpenArrow\nwait 0.6\nclick LanguageCloseButton\ndump\n",
              1));
  EXPECT_EQ(run.dumps[0]["menus"]["language"], false);
  EXPECT_EQ(run.dumps[0]["menus"]["option"]["isOpen"], true);
}

// --- the labels' language

void CollectLabels(const tempo::GameObject& object, std::vector<const tempo::Text*>& out) {
  if (object.GetComponent<LanguageText>())
    if (const auto* text = object.GetComponent<tempo::Text>()) out.push_back(text);
  for (const auto& child : object.children()) CollectLabels(*child, out);
}

TEST(MenuLabels, AreDrawnInTheStoredLanguage) {
  for (const char* code : {"J", "E", "C1", "C2"}) {
    playtest::PlayScreen screen(DataDir(), PlayScene::Scene1,
                                [code](SaveData& data) { data.selectLang = code; });
    ASSERT_TRUE(screen.started) << screen.loadError.value_or("");
    // A label takes its text when its window first shows.
    SettingWindow::settingWindow->Open();
    screen.RunFrames(1);
    std::vector<const tempo::Text*> labels;
    for (const auto& root : screen.engine.roots()) CollectLabels(*root, labels);
    ASSERT_GE(labels.size(), 9u);  // the menu's three, the settings window's title and five
    // The same characters take other forms in the Chinese faces: 設定 in C1 is not the
    // Japanese 設定.
    for (const tempo::Text* label : labels)
      EXPECT_EQ(label->language, code) << label->gameObject().name() << " " << label->text;
  }
}

// --- the manual's controls

constexpr std::string_view kSets = "Canvas/UICanvas/ManualWindow/ManualWindowPanel/Manuals/";

bool Inside(const tempo::Rect& inner, const tempo::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The control lies wholly on its page, which lies inside the window's frame.
void ExpectOnThePage(playtest::PlayScreen& screen, const std::string& page,
                     std::string_view control) {
  const tempo::GameObject* object = screen.Object(page + "/" + std::string(control));
  ASSERT_NE(object, nullptr) << page << " has no " << control;
  const auto placed = tempo::WindowPlacementOf(screen.engine, *object);
  const auto onPage = tempo::WindowPlacementOf(screen.engine, *screen.Object(page));
  ASSERT_TRUE(placed && onPage);
  EXPECT_TRUE(Inside(placed->pixels, onPage->pixels)) << page << "/" << control;
}

std::string SpriteOf(playtest::PlayScreen& screen, const std::string& path) {
  const tempo::GameObject* object = screen.Object(path);
  const auto* image = object ? object->GetComponent<tempo::Image>() : nullptr;
  return image ? image->sprite : "";
}

void Press(playtest::PlayScreen& screen, const std::string& path) {
  screen.PointerOver(path);
  screen.Press();
  screen.RunFrames(1);
  screen.Release();
  screen.RunFrames(1);
}

TEST(ManualControls, TheJapanesePagesCarryTheirOwnControls) {
  playtest::PlayScreen screen(DataDir(), PlayScene::Scene1,
                              [](SaveData& data) { data.selectLang = "J"; });
  ASSERT_TRUE(screen.started) << screen.loadError.value_or("");
  screen.RunIntoPlay();
  ManualWindow::manualWindow->Open();
  const std::string first = std::string(kSets) + "ManualJ/Page1";
  const std::string second = std::string(kSets) + "ManualJ/Page2";
  ExpectOnThePage(screen, first, "ManualNext");
  ExpectOnThePage(screen, second, "ManualBack");
  ExpectOnThePage(screen, second, "ManualDone");
  // The last page's control closes, and does not look like the first page's "next".
  EXPECT_NE(SpriteOf(screen, second + "/ManualDone"), SpriteOf(screen, first + "/ManualNext"));
  EXPECT_EQ(SpriteOf(screen, second + "/ManualDone"), "manual/close_J");

  Press(screen, first + "/ManualNext");
  EXPECT_EQ(ManualWindow::manualWindow->ShownPageIndex(), 1);
  Press(screen, second + "/ManualDone");
  EXPECT_FALSE(ManualWindow::manualWindow->IsOpening());
}

TEST(ManualControls, EveryOtherLanguagesPageClosesFromItsOwnControl) {
  for (const char* code : {"E", "C1", "C2"}) {
    playtest::PlayScreen screen(DataDir(), PlayScene::Scene1,
                                [code](SaveData& data) { data.selectLang = code; });
    ASSERT_TRUE(screen.started) << screen.loadError.value_or("");
    screen.RunIntoPlay();
    ManualWindow::manualWindow->Open();
    const std::string page = std::string(kSets) + "Manual" + code + "/Page1";
    ExpectOnThePage(screen, page, "ManualDone");
    EXPECT_EQ(SpriteOf(screen, page + "/ManualDone"), std::string("manual/close_") + code);
    Press(screen, page + "/ManualDone");
    EXPECT_FALSE(ManualWindow::manualWindow->IsOpening()) << code;
  }
}

}  // namespace
