// The play screen from its finish on: the presses that skip ahead, the finish and its timeline,
// the restarts, and a change of character past the finish threshold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayFixture.hpp"
#include "PlayScreenChecks.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"

namespace {

using namespace playtest;

// --- presses after the finish

struct Skip {
  PlayScene scene;
  const char* pressedIn;
  const char* after;
  const char* soundOnEntering;  // what reaching `pressedIn` by itself plays, or null
  const char* soundOnPress;     // what the press plays, or null
};

TEST(Skips, PressesSkipTheAnimationsAfterTheFinishWhereTheRulesSaySo) {
  const Skip cases[] = {
      {PlayScene::Scene2, "D", "D", nullptr, nullptr},
      {PlayScene::Scene2, "E", "F", nullptr, nullptr},
      {PlayScene::Scene2, "F", "G", nullptr, nullptr},
      {PlayScene::Scene3, "E", "E", nullptr, nullptr},
      {PlayScene::Scene3, "F", "G", nullptr, "play effect_out"},
      {PlayScene::Scene3, "G", "H", "play effect_out", nullptr},
  };
  for (const Skip& c : cases) {
    SCOPED_TRACE(std::string(PlaySceneName(c.scene)) + " " + c.pressedIn);
    PlayScreen screen(DataDir(), c.scene);
    ASSERT_STARTED(screen);
    ASSERT_TRUE(screen.AutoPlayTo(c.scene == PlayScene::Scene2 ? "C" : "D"));
    ASSERT_TRUE(screen.RunUntil([&] { return screen.Manager().isFinishable; }, 600));
    screen.Manager().Finish();
    ASSERT_TRUE(screen.RunUntil([&] { return screen.Anim() == c.pressedIn; }, 120));
    ASSERT_EQ(GameOrganizer::gameMode, GameMode::Playing);
    const std::vector<std::string> entering = screen.Events();
    if (c.soundOnEntering) {
      EXPECT_TRUE(Has(entering, c.soundOnEntering)) << Join(entering);
    }
    screen.Press();
    screen.RunFrames(1);
    EXPECT_EQ(screen.Anim(), c.after);
    const std::vector<std::string> pressed = screen.Events();
    if (c.soundOnPress) {
      EXPECT_EQ(pressed, std::vector<std::string>{c.soundOnPress});
    } else {
      EXPECT_TRUE(pressed.empty()) << Join(pressed);
    }
  }
}

// --- the finish

// Scene 1 under auto-play on to the frame the finish becomes possible.
void UpToTheFinish(PlayScreen& screen) {
  screen.AutoPlayTo("F");
  screen.RunUntil([&] { return screen.Manager().isFinishable; }, 600);
}

TEST(Finish, TheWholeTimelineFromTheAcceptedRequestToTheAfterFinishVoice) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  UpToTheFinish(screen);
  ASSERT_TRUE(screen.Manager().isFinishable);
  screen.Events();
  screen.Manager().Finish();
  tempo::Json dump = screen.Dump();
  // Closing the windows writes the settings window's sliders into the record, open or not.
  EXPECT_EQ(dump["events"], tempo::Json::parse(R"(["stop BGSE", "stop BGVoice",
      "play finish_a", "play Vm001_014", "save"])"));
  EXPECT_EQ(dump["gameMode"], "Playing");
  EXPECT_EQ(dump["play"]["nowAnim"], "G");
  EXPECT_EQ(dump["play"]["animationSpeed"], 1.0f);
  EXPECT_EQ(dump["play"]["isFinishing"], true);
  EXPECT_EQ(dump["play"]["finishButton"]["sprite"], "selectedSprite");
  EXPECT_EQ(dump["play"]["finishButton"]["interactable"], true);

  // Frames after the request, at 30 frames per second: the flashes at 2 s and 3 s, white from
  // 4 s to 5 s, the ending at 6 s clearing until 8 s, the after-finish voice at 8 s. A flash is
  // drawn opaque in its first frame.
  const struct {
    int frame;
    const char* mode;
    bool overlay;
    float alpha;
    bool hud, isFinished, afterVoice;
  } timeline[] = {
      {59, "Playing", false, 0, true, false, false},
      {60, "Playing", true, 1, true, false, false},  // first flash
      {61, "Playing", true, 29 / 30.f, true, false, false},
      {89, "Playing", true, 1 / 30.f, true, false, false},
      {90, "Playing", true, 1, true, false, false},  // second flash
      {119, "Playing", true, 1 / 30.f, true, false, false},
      {120, "Fading", true, 0, true, true, false},  // turning white
      {149, "Fading", true, 29 / 30.f, true, true, false},
      {150, "Fading", true, 1, true, true, false},
      {179, "Fading", true, 1, true, true, false},
      {180, "Finish", true, 1, false, true, false},  // the ending, under white
      {181, "Finish", true, 59 / 60.f, false, true, false},
      {239, "Finish", true, 1 / 60.f, false, true, false},
      {240, "Finish", false, 0, false, true, true},
  };
  int frames = 0;
  std::vector<std::string> events;
  for (const auto& row : timeline) {
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    screen.RunFrames(row.frame - frames);
    frames = row.frame;
    dump = screen.Dump();
    for (const tempo::Json& e : dump["events"]) events.push_back(e);
    EXPECT_EQ(dump["gameMode"], row.mode);
    EXPECT_EQ(dump["overlay"]["active"], row.overlay);
    if (row.overlay) {
      const std::vector<float> rgba = dump["overlay"]["rgba"];
      EXPECT_EQ(rgba[0], 1.0f);
      EXPECT_EQ(rgba[1], 1.0f);
      EXPECT_EQ(rgba[2], 1.0f);
      EXPECT_NEAR(rgba[3], row.alpha, 1e-4f);
    }
    EXPECT_EQ(dump["play"]["hud"], row.hud);
    EXPECT_EQ(dump["play"]["ending"], !row.hud);
    EXPECT_EQ(dump["play"]["isFinished"], row.isFinished);
    EXPECT_EQ(Has(events, "play Vm001_015"), row.afterVoice) << Join(events);
  }
  // The character ran on through its list, charging nothing.
  EXPECT_EQ(dump["play"]["nowAnim"], "H");
  EXPECT_EQ(dump["playScene"], "Scene1");
  // A finish is not counted in the settings record, and nothing more was saved for it.
  EXPECT_EQ(dump["save"]["scene1FinishCount"], 0);
  EXPECT_FALSE(Has(events, "save")) << Join(events);
}

TEST(Finish, ARequestBeforeTheThresholdOrDuringTheSequenceChangesNothing) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  screen.RunIntoPlay();
  screen.Manager().Finish();  // in "A"
  ASSERT_TRUE(screen.AutoPlayTo("F"));
  screen.Manager().SwitchAutoPlay();
  screen.RunFrames(2);
  ASSERT_LT(screen.Energy(), 1000.0f);
  screen.Events();
  screen.Manager().Finish();
  screen.RunFrames(1);
  tempo::Json dump = screen.Dump();
  EXPECT_TRUE(dump["events"].empty()) << dump["events"];
  EXPECT_EQ(dump["play"]["isFinishing"], false);
  EXPECT_EQ(dump["play"]["nowAnim"], "F");

  screen.Manager().SwitchAutoPlay();
  ASSERT_TRUE(screen.RunUntil([&] { return screen.Manager().isFinishable; }, 600));
  screen.Manager().Finish();
  screen.RunSeconds(1);
  screen.Manager().Finish();  // refused by the character: its finish has begun
  screen.RunSeconds(4);
  screen.Manager().Finish();
  screen.RunSeconds(5);
  const std::vector<std::string> events = screen.Events();
  EXPECT_EQ(CountOf(events, "play finish_a"), 1) << Join(events);
  EXPECT_EQ(CountOf(events, "play Vm001_014"), 1) << Join(events);
  EXPECT_EQ(CountOf(events, "play Vm001_015"), 1) << Join(events);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Finish);
  // Auto-play that was on at the finish stays on.
  EXPECT_TRUE(screen.Manager().isAutoPlaying());
}

// --- the restart

TEST(Restart, IsIgnoredUntilTheEndingIsUpThenReloadsTheSameCharacterFromTheStart) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  screen.RunIntoPlay();
  screen.Manager().ChangeCharacter(2);
  EXPECT_EQ(GameOrganizer::playScene, PlayScene::Scene3);
  ASSERT_TRUE(screen.AutoPlayTo("D"));
  ASSERT_TRUE(screen.RunUntil([&] { return screen.Manager().isFinishable; }, 600));
  screen.Manager().Finish();
  const struct {
    int frame;  // after the finish request
    GameMode mode;
  } ignored[] = {{30, GameMode::Playing}, {135, GameMode::Fading}, {177, GameMode::Fading}};
  int frames = 0;
  for (const auto& at : ignored) {
    screen.RunFrames(at.frame - frames);
    frames = at.frame;
    ASSERT_EQ(GameOrganizer::gameMode, at.mode) << at.frame;
    screen.Manager().RestartScene();
    EXPECT_EQ(GameOrganizer::gameMode, at.mode) << at.frame;
  }
  screen.RunFrames(183 - frames);
  ASSERT_EQ(GameOrganizer::gameMode, GameMode::Finish);
  const tempo::GameObject* ending = screen.engine.FindObject(
      [](const tempo::GameObject& o) { return o.name() == "EndingImage"; });
  ASSERT_NE(ending, nullptr);
  EXPECT_EQ(ending->GetComponent<tempo::Image>()->sprite, "ending/ending_scene3");
  screen.RunSeconds(2);
  EXPECT_EQ(screen.engine.screenName(), "Play");
  EXPECT_FALSE(Has(screen.Events(), "load Play"));

  screen.Manager().RestartScene();
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading);
  screen.RunSeconds(1.1f);
  const tempo::Json dump = screen.Dump();
  EXPECT_TRUE(Has(dump["events"].get<std::vector<std::string>>(), "load Play")) << dump["events"];
  EXPECT_EQ(dump["playScene"], "Scene3");
  EXPECT_EQ(dump["play"]["character"], 2);
  EXPECT_EQ(dump["play"]["nowAnim"], "A");
  EXPECT_EQ(dump["play"]["nowEngery"], 0.0f);
  EXPECT_EQ(dump["play"]["gauge"], 0.0f);
  EXPECT_EQ(dump["play"]["isFinishable"], false);
  EXPECT_EQ(dump["play"]["isFinishing"], false);
  EXPECT_EQ(dump["play"]["isFinished"], false);
  EXPECT_EQ(dump["play"]["isAutoPlaying"], false);
  EXPECT_EQ(dump["play"]["hud"], true);
  EXPECT_EQ(dump["play"]["ending"], false);
  EXPECT_EQ(dump["play"]["finishButton"]["interactable"], false);
  screen.RunIntoPlay();
  EXPECT_EQ(screen.Anim(), "A");
}

// --- a change of character

TEST(ChangeCharacter, RestartsTheChosenCharacterWithoutEnergyAndAutoPlayOff) {
  const struct {
    int to;
    bool autoPlay;
  } cases[] = {{0, true}, {0, false}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.to) + (c.autoPlay ? " from auto-play" : ""));
    PlayScreen screen(DataDir());
    ASSERT_STARTED(screen);
    // Scene 1 past its finish threshold.
    UpToTheFinish(screen);
    ASSERT_TRUE(screen.Manager().isFinishable);
    if (!c.autoPlay) screen.Manager().SwitchAutoPlay();
    screen.Manager().ChangeCharacter(c.to);
    const tempo::Json play = screen.Dump()["play"];
    EXPECT_EQ(play["character"], c.to);
    EXPECT_EQ(play["nowAnim"], "A");
    EXPECT_EQ(play["animationSpeed"], 1.0f);
    EXPECT_EQ(play["nowEngery"], 0.0f);
    EXPECT_EQ(play["gauge"], 0.0f);
    EXPECT_EQ(play["isFinishable"], false);
    EXPECT_EQ(play["isAutoPlaying"], false);
    EXPECT_EQ(play["finishButton"]["interactable"], false);
    EXPECT_EQ(GameOrganizer::playScene, static_cast<PlayScene>(c.to));
    // The finish is refused until the new character passes its own threshold.
    screen.Manager().Finish();
    EXPECT_FALSE(screen.Manager().isFinishing);
  }
}

// A reload for a change of language while the finish runs leaves the old screen's pending steps
// with nothing to act on: the new screen plays on and never turns to the ending by itself.
TEST(Restart, AReloadDuringTheFinishDropsTheOldScreensPendingSteps) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  UpToTheFinish(screen);
  screen.Manager().Finish();
  screen.RunSeconds(4.5f);
  ASSERT_EQ(GameOrganizer::gameMode, GameMode::Fading);
  screen.Manager().RestartSceneSelectLanguage();
  screen.RunSeconds(1.1f);
  ASSERT_TRUE(Has(screen.Events(), "load Play"));
  screen.RunSeconds(4);
  const tempo::Json dump = screen.Dump();
  EXPECT_EQ(dump["gameMode"], "Playing");
  EXPECT_EQ(dump["overlay"]["active"], false);
  EXPECT_EQ(dump["play"]["hud"], true);
  EXPECT_EQ(dump["play"]["ending"], false);
  EXPECT_EQ(dump["play"]["isFinished"], false);
  EXPECT_EQ(dump["play"]["character"], 0);
  EXPECT_EQ(dump["play"]["nowAnim"], "A");
}

}  // namespace
