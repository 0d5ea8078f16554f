// The play screen of the built content: the fade-in that keeps the pointer out for a second, the
// first character's subtitled voice, the HUD buttons and the first-play manual step. The drag's
// rules are in PlayCharge_test.cpp, the finish and what follows it in PlayFinish_test.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayFixture.hpp"
#include "PlayScreenChecks.hpp"
#include "game/play/FinishButton.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"

namespace {

using namespace playtest;

// --- the first second

TEST(PlayStart, TheFirstSecondIsFadingAndIgnoresThePointerThenPlayAndMusicBegin) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  tempo::Json dump = screen.Dump();
  EXPECT_EQ(dump["gameMode"], "Fading");
  EXPECT_EQ(dump["overlay"]["rgba"], tempo::Json::parse("[0, 0, 0, 1]"));
  // The first frame brings up the character (and a change of character turns auto-play off).
  screen.RunFrames(1);
  EXPECT_EQ(screen.Dump()["play"]["character"], 0);
  // Auto-play on and a drag under way: while the screen fades in, the character runs no rule
  // (it would leave "A" at once) and nothing is charged.
  screen.Manager().SwitchAutoPlay();
  screen.Pointer(0.5f, 0.2f);
  screen.Press();
  const tempo::GameObject& startButton = *screen.Object("StartButton");
  int fadingFrames = 1;
  while (GameOrganizer::gameMode == GameMode::Fading && fadingFrames < 60) {
    screen.DragFrame(0, 0.02f);
    ++fadingFrames;
    ASSERT_EQ(screen.Anim(), "A") << "frame " << fadingFrames;
    ASSERT_FALSE(startButton.activeSelf()) << "no start control while the screen fades in";
  }
  // One second at 30 frames a second; the mode turns in the frame's sequence step, after the
  // character has run.
  EXPECT_EQ(fadingFrames, 30);
  dump = screen.Dump();
  EXPECT_EQ(dump["gameMode"], "Playing");
  EXPECT_EQ(dump["play"]["nowEngery"], 0.0f);
  EXPECT_EQ(dump["play"]["gauge"], 0.0f);
  EXPECT_EQ(dump["overlay"]["active"], false);
  EXPECT_EQ(dump["channels"]["BGM"]["clip"], "SoSweet");
  EXPECT_EQ(dump["channels"]["BGM"]["playing"], true);
  const std::vector<std::string> events = dump["events"];
  EXPECT_TRUE(Has(events, "play SoSweet")) << Join(events);
  EXPECT_TRUE(Has(events, "fade BGM 1 0")) << Join(events);
  screen.DragFrame(0, 0.02f);
  EXPECT_EQ(screen.Anim(), "B前") << "auto-play leaves \"A\" on the first frame of play";
  screen.RunFrames(1);
  EXPECT_FALSE(startButton.activeSelf()) << "the start control goes once the dance has begun";
}

// Without auto-play the character waits in "A" with the start control shown, which starts her.
TEST(PlayStart, TheStartControlIsShownWhileTheCharacterWaitsAndStartsHer) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  screen.RunIntoPlay();
  screen.RunSeconds(2);
  EXPECT_EQ(screen.Anim(), "A");
  const tempo::GameObject& startButton = *screen.Object("StartButton");
  EXPECT_TRUE(startButton.activeSelf());
  screen.PointerOver("StartButton");
  screen.Press();
  screen.RunFrames(1);
  screen.Release();
  screen.RunFrames(1);
  EXPECT_EQ(screen.Anim(), "B前");
  screen.RunFrames(1);
  EXPECT_FALSE(startButton.activeSelf());
}

// A press made while the screen fades in is never seen: moving the pointer with the button
// still held charges nothing, until a press made in play.
TEST(PlayStart, APressDuringTheFadeIsNoDragLaterOn) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  screen.Pointer(0.5f, 0.2f);
  screen.Press();
  screen.RunFrames(5);
  screen.RunIntoPlay();
  screen.Manager().PlayNextAnimation();
  ASSERT_TRUE(screen.RunUntil([&] { return screen.Anim() == "B後"; }, 120));
  for (int i = 0; i < 40; ++i) screen.DragFrame(0, i % 20 < 10 ? 0.03f : -0.03f);
  EXPECT_EQ(screen.Energy(), 0.0f);
  screen.Press();
  for (int i = 0; i < 10; ++i) screen.DragFrame(0, 0.03f);
  EXPECT_NEAR(screen.Energy(), 10 * 0.6f, 1e-3f);
}

// --- the first character's subtitled voice

TEST(Subtitle, TheVoiceOfTheFirstStepShowsTheSubtitleOfThePlayersLanguage) {
  const struct {
    const char* lang;
    const char* sprite;  // of the copy, or null for none
  } cases[] = {{"J", "play/subtitle_J"},   {"E", "play/subtitle_E"}, {"C1", "play/subtitle_C1"},
               {"C2", "play/subtitle_C2"}, {"None", nullptr},        {"K", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    PlayScreen screen(DataDir(), PlayScene::Scene1,
                      [&](SaveData& data) { data.selectLang = c.lang; });
    ASSERT_STARTED(screen);
    screen.RunIntoPlay();
    tempo::GameObject& container = *screen.Character().gameObject().parent();
    ASSERT_EQ(container.children().size(), 3u);
    screen.Events();
    screen.Manager().PlayNextAnimation();
    screen.RunFrames(1);
    EXPECT_EQ(screen.Anim(), "B前");
    EXPECT_EQ(screen.Events(), std::vector<std::string>{"play Vm001_001_re"});
    if (c.sprite) {
      ASSERT_EQ(container.children().size(), 4u);
      tempo::GameObject& copy = *container.children().back();
      EXPECT_TRUE(copy.activeSelf());
      const tempo::Image* image = copy.GetComponent<tempo::Image>();
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->sprite, c.sprite);
      screen.RunSeconds(1.1f);
      EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "fully shown after a second";
      screen.RunSeconds(2.8f);
      EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "still fully shown just before 4 s";
    } else {
      EXPECT_EQ(container.children().size(), 3u);
      screen.RunSeconds(1.1f);
    }
    // Switching away stops the voice at once and hides the subtitle with the characters.
    screen.Events();
    screen.Manager().ChangeCharacter(1);
    // Her own stop first, then the next character's initialisation stops its channels.
    EXPECT_EQ(screen.Events(),
              (std::vector<std::string>{"stop Voice", "stop BGVoice", "stop Voice", "stop BGSE"}));
    for (const auto& child : container.children()) {
      if (child.get() != container.Child(1)) {
        EXPECT_FALSE(child->activeSelf()) << child->name();
      }
    }
    // Back again, the first step plays voice and subtitle anew.
    screen.Manager().ChangeCharacter(0);
    screen.Events();
    screen.Manager().PlayNextAnimation();
    screen.RunFrames(1);
    EXPECT_EQ(CountOf(screen.Events(), "play Vm001_001_re"), 1);
    EXPECT_EQ(container.children().size(), c.sprite ? 5u : 3u);
    if (c.sprite) {
      EXPECT_TRUE(container.children().back()->activeSelf());
    }
  }
}

TEST(Subtitle, TheCopyFadesOutAndGoesAfterFiveSeconds) {
  PlayScreen screen(DataDir(), PlayScene::Scene1, [](SaveData& data) { data.selectLang = "J"; });
  ASSERT_STARTED(screen);
  screen.RunIntoPlay();
  tempo::GameObject& container = *screen.Character().gameObject().parent();
  screen.Manager().PlayNextAnimation();
  screen.RunFrames(1);
  ASSERT_EQ(container.children().size(), 4u);
  const tempo::Image& image = *container.children().back()->GetComponent<tempo::Image>();
  screen.RunSeconds(4.5f);
  EXPECT_GT(image.color.a, 0.0f);
  EXPECT_LT(image.color.a, 1.0f) << "fading out between 4 and 5 s";
  screen.RunSeconds(0.6f);
  EXPECT_EQ(container.children().size(), 3u) << "the copy is destroyed at 5 s";
  EXPECT_EQ(screen.Anim(), "B後");
}

// --- the HUD buttons

TEST(Hud, TheAutoPlayPictureFollowsItsStateAndTheHoverAtTheNextFrame) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  screen.RunIntoPlay();
  const tempo::Image& picture = *screen.Object("AutoPlayButton")->GetComponent<tempo::Image>();
  const struct {
    bool over, push;
    const char* sprite;
  } steps[] = {
      {false, false, "hud/auto_normal"},       {true, false, "hud/auto_normal_hover"},
      {true, true, "hud/auto_selected_hover"}, {false, false, "hud/auto_selected"},
      {true, true, "hud/auto_normal_hover"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.sprite);
    if (step.over) {
      screen.PointerOver("AutoPlayButton");
    } else {
      screen.Pointer(0.5f, 0.6f);
    }
    if (step.push) screen.Press();
    screen.RunFrames(1);
    if (step.push) screen.Release();
    screen.RunFrames(1);
    EXPECT_EQ(picture.sprite, step.sprite);
  }
  EXPECT_FALSE(screen.Manager().isAutoPlaying());
}

TEST(Hud, TheFinishButtonShowsThePictureOfEachNamedStateAndKeepsItOtherwise) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  screen.RunFrames(1);
  tempo::GameObject& object = *screen.Object("FinishButton");
  FinishButton& button = *object.GetComponent<FinishButton>();
  const tempo::Image& picture = *object.GetComponent<tempo::Image>();
  const struct {
    int state;
    const char* sprite;
  } steps[] = {{2, "hud/finish_normal"},
               {0, "hud/finish_normal"},
               {3, "hud/finish_selected"},
               {4, "hud/finish_selected"},
               {1, "hud/finish_disable"}};
  for (const auto& step : steps) {
    button.ChangeSprite(static_cast<FinishState>(step.state));
    EXPECT_EQ(picture.sprite, step.sprite) << step.state;
  }
  // Interactivity is set apart from the picture.
  button.SetInteractive(true);
  EXPECT_TRUE(button.IsInteractive());
  EXPECT_EQ(picture.sprite, "hud/finish_disable");
}

// --- the manual on the first play

TEST(FirstPlay, TheManualFlagIsSavedTrueOnceAndNotAgainOnAReload) {
  PlayScreen screen(DataDir(), PlayScene::Scene1,
                    [](SaveData& data) { data.isViewManual = false; });  // a first run
  ASSERT_STARTED(screen);
  ASSERT_FALSE(DataManager::data->isViewManual);
  screen.RunSeconds(1.4f);
  EXPECT_FALSE(DataManager::data->isViewManual);
  EXPECT_FALSE(Has(screen.Events(), "save"));
  screen.RunSeconds(0.2f);
  EXPECT_TRUE(DataManager::data->isViewManual);
  EXPECT_EQ(CountOf(screen.Events(), "save"), 1);
  // What was saved is what a later run reads.
  DataManager::data->isViewManual = false;
  DataManager::Load(screen.engine);
  EXPECT_TRUE(DataManager::data->isViewManual);

  screen.Manager().RestartSceneSelectLanguage();
  screen.RunSeconds(1.1f);
  ASSERT_TRUE(Has(screen.Events(), "load Play"));
  screen.RunSeconds(3);
  EXPECT_FALSE(Has(screen.Events(), "save"));
  EXPECT_TRUE(DataManager::data->isViewManual);
}

}  // namespace
