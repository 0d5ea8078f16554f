// The play screen of the built content: the fade-in that keeps the pointer out for a second, the
// speed and energy rules of a drag, the thresholds that move the characters on, auto-play, the
// presses that skip ahead, the first character's subtitled voice, the finish and its timeline,
// the restarts and the first-play manual step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "PlayFixture.hpp"
#include "game/play/FinishButton.hpp"
#include "platform/GameObject.hpp"
#include "platform/rig/SkeletonGraphic.hpp"
#include "platform/ui/Image.hpp"

namespace {

using playtest::PlayScreen;

std::filesystem::path DataDir() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("play-") + test->name() + "-" + std::to_string(::getpid());
  std::replace(name.begin(), name.end(), '/', '_');
  return std::filesystem::path(TEMPO_TEST_DATA_DIR) / name;
}

long CountOf(const std::vector<std::string>& events, const std::string& event) {
  return std::count(events.begin(), events.end(), event);
}

bool Has(const std::vector<std::string>& events, const std::string& event) {
  return CountOf(events, event) > 0;
}

std::string Join(const std::vector<std::string>& events) {
  std::string text;
  for (const std::string& e : events) text += (text.empty() ? "" : ", ") + e;
  return text;
}

#define ASSERT_STARTED(screen) ASSERT_TRUE((screen).started) << (screen).loadError.value_or("")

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

// --- the speed and energy of a drag

// Scene 1 in "B後", its first charging animation, with the pointer at rest.
void IntoFirstChargingAnimation(PlayScreen& screen) {
  screen.Pointer(0.5f, 0.5f);
  screen.RunIntoPlay();
  screen.Manager().PlayNextAnimation();
  screen.RunUntil([&] { return screen.Anim() == "B後"; }, 120);
}

// A steady drag of `dy` (or `dx`) of the view a frame, up and down so that it stays on the view.
struct Segment {
  const char* what;
  float dx, dy;
  bool pressed;  // released before the segment and pressed on its first frame
  int frames;
  std::vector<float> speeds;  // the speeds it sets, in order, leaving out repeats
};

TEST(DragSpeed, SteadyDragsSetTheSpeedWindowByWindow) {
  const Segment segments[] = {
      {"1.5 % a frame from below: up to normal at once", 0, 0.015f, true, 128, {1.0f}},
      {"2.5 % a frame: high speed", 0, 0.025f, false, 128, {1.3f}},
      {"1.5 % a frame from high: down in steps to normal",
       0,
       0.015f,
       false,
       128,
       {1.2f, 1.1f, 1.0f}},
      {"horizontal: no energy, down to the lowest speed",
       0.015f,
       0,
       false,
       192,
       {0.9f, 0.8f, 0.7f, 0.6f, 0.5f}},
      {"held still: stays at the lowest", 0, 0, false, 64, {}},
      {"2.5 % a frame from the lowest: high at once", 0, 0.025f, true, 64, {1.3f}},
  };
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  IntoFirstChargingAnimation(screen);
  ASSERT_EQ(screen.Anim(), "B後");
  screen.RunFrames(1);
  // Its first charging frame turned the window average of no drag into a speed.
  EXPECT_NEAR(screen.Speed(), 0.9f, 1e-4f);
  for (const Segment& segment : segments) {
    SCOPED_TRACE(segment.what);
    if (segment.pressed) {
      screen.Release();
      screen.RunFrames(1);
      screen.Press();
    }
    std::vector<float> seen;
    std::vector<int> changedAt;
    for (int frame = 0; frame < segment.frames; ++frame) {
      const float sign = (frame / 15) % 2 == 0 ? 1.0f : -1.0f;
      const float before = screen.Speed();
      const float energy = screen.Energy();
      screen.DragFrame(sign * segment.dx, sign * segment.dy);
      // Each frame's gain is 0.2 per percent of the height dragged, at the default gain rate.
      ASSERT_NEAR(screen.Energy() - energy, std::fabs(segment.dy) * 100 * 0.2f, 1e-3f);
      if (std::fabs(screen.Speed() - before) > 1e-4f) {
        seen.push_back(screen.Speed());
        changedAt.push_back(frame);
      }
    }
    // The rig plays at the speed the rule set.
    EXPECT_EQ(screen.Character()
                  .gameObject()
                  .GetComponent<tempo::SkeletonGraphic>()
                  ->player()
                  .timeScale(),
              screen.Speed());
    ASSERT_EQ(seen.size(), segment.speeds.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], segment.speeds[i], 1e-4f);
    // A drag that starts with its press is judged at the first window that closes: no later
    // than half a second on.
    if (segment.pressed && !changedAt.empty()) {
      EXPECT_LE(changedAt.front(), 16);
    }
    // One step a window: the speed is judged every half second.
    for (std::size_t i = 1; i < changedAt.size(); ++i) {
      EXPECT_GE(changedAt[i] - changedAt[i - 1], 15);
      EXPECT_LE(changedAt[i] - changedAt[i - 1], 16);
    }
  }
  EXPECT_EQ(screen.Anim(), "B後");
}

TEST(DragEnergy, OnlyHeldMovementCountsAndTheReleaseFrameAddsNothing) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  IntoFirstChargingAnimation(screen);
  ASSERT_EQ(screen.Anim(), "B後");
  screen.Pointer(0.5f, 0.0f);
  screen.RunFrames(1);
  // Not held: nothing.
  for (int i = 0; i < 5; ++i) screen.DragFrame(0, 0.05f);
  EXPECT_EQ(screen.Energy(), 0.0f);
  // The start request leaves only the first animation.
  screen.Manager().PlayNextAnimation();
  screen.RunFrames(1);
  EXPECT_EQ(screen.Anim(), "B後");
  // One sweep over the whole height, pressed on its first frame, is worth 20.
  screen.Pointer(0.5f, 0.0f);
  screen.RunFrames(1);
  screen.Press();
  for (int i = 0; i < 10; ++i) screen.DragFrame(0, 0.1f);
  EXPECT_NEAR(screen.Energy(), 20.0f, 1e-3f);
  // Held still: nothing more.
  screen.RunFrames(5);
  EXPECT_NEAR(screen.Energy(), 20.0f, 1e-3f);
  // The frame of the release moves the pointer and adds nothing, nor do the frames after it.
  screen.DragFrame(0, -0.1f);
  const float held = screen.Energy();
  EXPECT_NEAR(held, 22.0f, 1e-3f);
  screen.Release();
  screen.DragFrame(0, -0.1f);
  EXPECT_EQ(screen.Energy(), held);
  for (int i = 0; i < 5; ++i) screen.DragFrame(0, -0.1f);
  EXPECT_EQ(screen.Energy(), held);
  EXPECT_EQ(screen.Dump()["play"]["gauge"], held);
}

// A gain rate set in the settings changes the next drag frame's gain.
TEST(DragEnergy, TheSelfGainRateScalesTheNextDragFrame) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  IntoFirstChargingAnimation(screen);
  screen.Press();
  screen.DragFrame(0, 0.01f);
  const struct {
    float rate;
    float gain;  // for 1 % of the height
  } cases[] = {{0.5f, 0.2f}, {1.0f, 0.3f}, {0.0f, 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    DataManager::data->selfGainRate = c.rate;
    const float before = screen.Energy();
    screen.DragFrame(0, 0.01f);
    EXPECT_NEAR(screen.Energy() - before, c.gain, 1e-4f);
  }
}

// A character switched off during a drag still counts the button as held when it is back.
TEST(DragEnergy, ADragHeldAcrossAChangeOfCharacterCountsWhenSheIsBack) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  IntoFirstChargingAnimation(screen);
  screen.Press();
  for (int i = 0; i < 5; ++i) screen.DragFrame(0, 0.01f);
  ASSERT_GT(screen.Energy(), 0.0f);
  screen.Manager().ChangeCharacter(1);
  screen.RunFrames(2);
  screen.Manager().ChangeCharacter(0);
  screen.Manager().PlayNextAnimation();
  ASSERT_TRUE(screen.RunUntil([&] { return screen.Anim() == "B後"; }, 120));
  ASSERT_EQ(screen.Energy(), 0.0f);
  for (int i = 0; i < 10; ++i) screen.DragFrame(0, i % 2 ? 0.01f : -0.01f);
  EXPECT_NEAR(screen.Energy(), 10 * 0.2f, 1e-4f) << "no new press was needed";
}

// --- thresholds

struct Threshold {
  PlayScene scene;
  const char* animation;
  float border;
  const char* next;
};

TEST(Thresholds, ACharacterMovesOnStrictlyAboveEachThreshold) {
  const Threshold cases[] = {
      {PlayScene::Scene1, "B後", 250, "C"}, {PlayScene::Scene1, "C", 650, "E"},
      {PlayScene::Scene1, "E", 850, "F"},   {PlayScene::Scene2, "B開始後", 500, "C"},
      {PlayScene::Scene3, "C", 500, "D"},
  };
  for (const Threshold& c : cases) {
    SCOPED_TRACE(std::string(PlaySceneName(c.scene)) + " " + c.animation);
    PlayScreen screen(DataDir(), c.scene);
    ASSERT_STARTED(screen);
    ASSERT_TRUE(screen.AutoPlayTo(c.animation));
    screen.Manager().SwitchAutoPlay();
    screen.Press();
    screen.RunFrames(1);
    // Exactly on the threshold, held without moving: each frame charges 0 and stays.
    screen.Manager().nowEngery = c.border;
    screen.RunFrames(3);
    EXPECT_EQ(screen.Anim(), c.animation);
    EXPECT_EQ(screen.Energy(), c.border);
    screen.DragFrame(0, 0.005f);
    EXPECT_GT(screen.Energy(), c.border);
    EXPECT_EQ(screen.Anim(), c.next);
  }
}

TEST(Thresholds, AGainPastSeveralThresholdsMovesOnOneAnimationAFrame) {
  PlayScreen screen(DataDir());
  ASSERT_STARTED(screen);
  IntoFirstChargingAnimation(screen);
  ASSERT_EQ(screen.Anim(), "B後");
  screen.Manager().GainEnergy(1200);
  const struct {
    const char* anim;
    bool finishable;
  } frames[] = {{"C", false}, {"E", false}, {"F", false}, {"F", true}};
  for (const auto& expected : frames) {
    screen.RunFrames(1);
    EXPECT_EQ(screen.Anim(), expected.anim);
    // Only the last charging animation makes the finish possible.
    EXPECT_EQ(screen.Manager().isFinishable, expected.finishable) << expected.anim;
  }
}

TEST(Thresholds, TheFinishBecomesPossibleAtTheFirstFrameAboveOneThousandInTheLastCharge) {
  const struct {
    PlayScene scene;
    const char* lastCharging;
  } cases[] = {{PlayScene::Scene1, "F"}, {PlayScene::Scene2, "C"}, {PlayScene::Scene3, "D"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastCharging);
    PlayScreen screen(DataDir(), c.scene);
    ASSERT_STARTED(screen);
    ASSERT_TRUE(screen.AutoPlayTo(c.lastCharging));
    for (int frame = 0; frame < 600 && screen.Energy() <= 1000; ++frame) {
      const tempo::Json button = screen.Dump()["play"]["finishButton"];
      ASSERT_FALSE(screen.Manager().isFinishable) << screen.Energy();
      ASSERT_EQ(button["interactable"], false);
      ASSERT_EQ(button["sprite"], "disableSprite");
      screen.RunFrames(1);
    }
    tempo::Json play = screen.Dump()["play"];
    EXPECT_GT(play["nowEngery"].get<float>(), 1000.0f);
    EXPECT_LE(play["nowEngery"].get<float>(), 1001.0f);  // auto-play adds 1 a frame
    EXPECT_EQ(play["isFinishable"], true);
    EXPECT_EQ(play["finishButton"]["interactable"], true);
    EXPECT_EQ(play["finishButton"]["sprite"], "normalSprite");
    // It keeps charging in the same animation, and the button stays as it is.
    screen.RunFrames(30);
    play = screen.Dump()["play"];
    EXPECT_EQ(play["nowAnim"], c.lastCharging);
    EXPECT_GT(play["nowEngery"].get<float>(), 1030.0f);
    EXPECT_EQ(play["gauge"], 1000.0f) << "a full gauge shows its maximum";
    EXPECT_EQ(play["finishButton"]["sprite"], "normalSprite");
  }
}

// --- auto-play

TEST(AutoPlay, LeavesTheFirstAnimationAndChargesTheAutoGainRateAFrameAtNormalSpeed) {
  const struct {
    float autoGainRate;
    float perFrame;
  } cases[] = {{0.5f, 1.0f}, {0.0f, 0.5f}, {1.0f, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.autoGainRate);
    PlayScreen screen(DataDir(), PlayScene::Scene3,
                      [&](SaveData& data) { data.autoGainRate = c.autoGainRate; });
    ASSERT_STARTED(screen);
    screen.RunIntoPlay();
    screen.Manager().SwitchAutoPlay();
    screen.RunFrames(1);
    EXPECT_EQ(screen.Anim(), "B");
    ASSERT_TRUE(screen.RunUntil([&] { return screen.Anim() == "C"; }, 120));
    // A fast drag counts for nothing and does not lift the speed.
    screen.Press();
    for (int frame = 0; frame < 40; ++frame) {
      const float before = screen.Energy();
      screen.DragFrame(0, frame % 20 < 10 ? 0.04f : -0.04f);
      ASSERT_NEAR(screen.Energy() - before, c.perFrame, 1e-4f) << frame;
      ASSERT_EQ(screen.Speed(), 1.0f) << frame;
    }
  }
}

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
      {89, "Playing", true, coretest::kFrame, true, false, false},
      {90, "Playing", true, 1, true, false, false},  // second flash
      {119, "Playing", true, coretest::kFrame, true, false, false},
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
