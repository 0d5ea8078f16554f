// The comic engine (advance by click or time, the panel operations) and the three comic
// scripts run through their step tables: by time, by clicks, with a refused hand-over.

#include "game/comic/ComicBase.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "TempDir.hpp"
#include "app/App.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "game/GameComponents.hpp"
#include "game/comic/ComicManager.hpp"
#include "game/comic/ComicManagerTest.hpp"
#include "game/comic/ComicManagerTitle.hpp"
#include "game/comic/StoryComicHost.hpp"
#include "game/comic/TitleComicHost.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/flow/OverlayUI.hpp"
#include "game/flow/ScreenTransition.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"

namespace {

namespace fs = std::filesystem;
using coretest::kFrame;
using Events = std::vector<std::string>;
using Keys = std::vector<std::string>;

// What the comic asked for, in order: sounds, fades and hand-overs. One journal per test.
Events* journal = nullptr;

// Events reach the journal only while a ComicScreen is alive: its constructor points the journal
// at its own list and its destructor clears it. Without one, as in the headless runner test, what
// the stub controllers record is dropped.
void Record(std::string event) {
  if (journal) journal->push_back(std::move(event));
}

// ---------------------------------------------------------------------------------------------
// The engine, through a script whose table a test sets

class ProbeComic : public tempo::ComponentOf<ProbeComic, ComicBase> {
 public:
  // The using-declarations below republish the base class's panel operations, so a test can call
  // them directly on the component, without going through a step.
  std::string_view TypeName() const override { return "ProbeComic"; }

  // The length of this table is also the number of steps: StartClip treats any step number beyond
  // it as past the end.
  std::vector<float> times;  // thisSceneTime of each step
  // Runs at the start of each step in the table, after the step's time is set and its number
  // noted, so a callback sees the finished state of the step it belongs to.
  std::function<void(ProbeComic&)> onStep;
  // Step numbers in the order they began. Start does not clear the list, so a test that starts the
  // comic several times collects the steps of all its runs.
  std::vector<int> started;

  using ComicBase::DisplayedRect;
  using ComicBase::FadeImageAlpha;
  using ComicBase::GetNowDisplayedObjects;
  using ComicBase::MoveXBy;
  using ComicBase::SetActiveOffListedObjects;
  using ComicBase::SetAnchorPos;
  using ComicBase::SetImageAlpha;

 protected:
  // Plays the part of a script's step table: the step number is the index, and a step does nothing
  // beyond taking its time and running the test's callback.
  void StartClip() override {
    // Past the table it returns before touching thisSceneTime, so the last step's time stays in
    // force; PastTheTableOnlyTheStepNumberCountsUp relies on that.
    if (comicState < 0 || comicState >= static_cast<int>(times.size())) return;
    thisSceneTime = times[static_cast<std::size_t>(comicState)];
    started.push_back(comicState);
    if (onStep) onStep(*this);
  }
};

// Both coordinates are non-zero and differ from each other, so a mixed-up axis or a move to zero
// shows up in a comparison. PanelsJson spells out the same 40 and 25 by hand; the two must change
// together.
constexpr tempo::Vec2 kLaidOut{40, 25};

// Runs ComicBase on a small screen built in code: a ProbeComic root with three image panels. A
// test fills in the step times through Start, moves time on with Frame or RunFrames, and reads
// panels back by child index.
class ComicEngineTest : public ::testing::Test {
 protected:
  // The colour has three different channels, so a test of alpha can also see whether red, green or
  // blue was disturbed. The builder also sets the comic pointer, which is therefore valid only
  // once the screen has started.
  ComicEngineTest() {
    engine.RegisterScreen("Comic", [this](tempo::Engine& e) {
      auto& root = e.CreateObject("Comic");
      comic = &root.AddComponent<ProbeComic>();
      for (int i = 0; i < 3; ++i) {
        auto& child = e.CreateObject("panel" + std::to_string(i), &root);
        child.AddComponent<tempo::RectTransform>().anchoredPosition = kLaidOut;
        child.AddComponent<tempo::Image>().color = {0.2f, 0.4f, 0.6f, 1};
      }
    });
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return from the function
    // and cannot be used in a constructor.
    EXPECT_TRUE(engine.StartWithScreen("Comic"));
  }

  // The times go in before StartComic, since step 0 takes its duration from them. Starting again
  // on the same component goes back to step 0, which lets one test try several durations in a row.
  void Start(std::vector<float> times) {
    comic->times = std::move(times);
    GameOrganizer::gameMode = GameMode::Comic;
    comic->StartComic();
  }
  // The press is fed before the frame so that this frame handles it, and the release after it, so
  // that the next clicking frame brings a new press instead of a button still held.
  void Frame(bool click = false) {
    if (click) engine.input().FeedPrimaryDown();
    engine.RunFrame(kFrame);
    if (click) engine.input().FeedPrimaryUp();
  }
  // Looks the panel up by its place among the root's children on each call. Indexes 0 to 2 are the
  // panels of the constructor; a child added by a test comes after them.
  ComicBase::Panel Panel(std::size_t i) {
    return tempo::HandleTo(comic->gameObject().Child(i)->GetComponent<tempo::RectTransform>());
  }
  tempo::Image& ImageOf(std::size_t i) {
    return *comic->gameObject().Child(i)->GetComponent<tempo::Image>();
  }

  // Declared ahead of the engine, so it is constructed before it and destroyed after it.
  FreshGameState fresh;
  tempo::Engine engine;
  ProbeComic* comic = nullptr;
};

// Starting the comic sets up step 0 whatever the game mode is, but neither clicks nor time count
// until the mode is Comic. The refused clicks are not saved up either: the one click given in
// Comic moves the step to 1, not further.
TEST_F(ComicEngineTest, NothingAdvancesBeforeTheGameIsInComic) {
  comic->times = {1.5f, 1.5f};
  GameOrganizer::gameMode = GameMode::Fading;
  comic->StartComic();
  for (GameMode mode : {GameMode::Fading, GameMode::Playing, GameMode::Finish}) {
    GameOrganizer::gameMode = mode;
    Frame(true);
    // 60 frames are 2 s, longer than the 1.5 s step, so time alone would have ended it in each of
    // these modes.
    coretest::RunFrames(engine, 60);
  }
  EXPECT_EQ(comic->ComicState(), 0);
  EXPECT_EQ(comic->ElapsedTime(), 0);
  GameOrganizer::gameMode = GameMode::Comic;
  Frame(true);
  EXPECT_EQ(comic->ComicState(), 1);
  EXPECT_EQ(comic->started, (std::vector<int>{0, 1}));
}

// A step ends when the elapsed time is greater than its duration, not equal to it. At 30 frames a
// second, 1.5 s is reached in frame 45 and passed in frame 46; a step of exactly one frame ends in
// frame 2. Zero and negative times are already passed in the first frame.
TEST_F(ComicEngineTest, AStepEndsOnTheFirstFramePastItsTimeNotAtIt) {
  const struct {
    float time;
    int endsInFrame;
  } cases[] = {{1.5f, 46}, {0.5f, 16}, {15, 451}, {kFrame, 2},
               {0, 1},     {-1, 1}};  // step 0 counts from the frame of StartComic's call on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    // The 100 s of step 1 keep the comic there, so only the end of step 0 is measured.
    Start({c.time, 100});
    int frames = 0;
    // The longest case needs 451 frames; the limit of 1000 only stops a step that never ends from
    // hanging the test.
    while (comic->ComicState() == 0 && frames < 1000) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.endsInFrame);
  }
}

// Three tweens are stopped midway by a click: two made by the comic's own operations and one
// played directly on the engine's tweens. All must jump to their end values, and the completion
// callback must run, before the new step begins.
TEST_F(ComicEngineTest, AClickLandsTheStepsMovesAndFadesAndStartsTheNextStepAtOnce) {
  bool moveCompleted = false;
  comic->onStep = [&](ProbeComic& c) {
    // Only step 0 starts tweens; otherwise step 1 would start new ones at the click and the
    // running count could not drop to zero.
    if (c.ComicState() != 0) return;
    c.MoveXBy(Panel(0), 200, 1);
    c.FadeImageAlpha(Panel(1), 0, 1);
    c.engine().tweens().Play(c,
                             Panel(2)->MoveYBy(-50, 1).OnComplete([&] { moveCompleted = true; }));
  };
  Start({10, 10});
  coretest::RunFrames(engine, 5);
  // Makes sure the move is still under way, so that the end position seen afterwards comes from
  // the click and not from time.
  ASSERT_LT(Panel(0)->anchoredPosition.x, kLaidOut.x + 200);
  Frame(true);
  EXPECT_EQ(comic->ComicState(), 1);
  EXPECT_EQ(Panel(0)->anchoredPosition, (tempo::Vec2{kLaidOut.x + 200, kLaidOut.y}));
  EXPECT_EQ(ImageOf(1).color, (tempo::Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_EQ(Panel(2)->anchoredPosition.y, kLaidOut.y - 50);
  EXPECT_TRUE(moveCompleted);
  EXPECT_EQ(engine.tweens().RunningCount(), 0u);
  EXPECT_FLOAT_EQ(comic->ElapsedTime(), kFrame) << "the click's own frame counts into the new step";
}

// Frame 16 both carries a click and would pass the 0.5 s. The click is handled first and restarts
// the elapsed time, so the time check in that frame sees one frame against 2 s and does not
// advance a second time.
TEST_F(ComicEngineTest, AClickInTheFrameTheTimeRunsOutAdvancesOnce) {
  Start({0.5f, 2, 5});
  coretest::RunFrames(engine, 15);  // 0.5 s counted: not yet past
  ASSERT_EQ(comic->ComicState(), 0);
  Frame(true);
  EXPECT_EQ(comic->ComicState(), 1);
  EXPECT_FLOAT_EQ(comic->ElapsedTime(), kFrame);
  // With the click's own frame these make 60 counted frames, exactly 2 s, which is not yet past;
  // the next frame ends the step.
  coretest::RunFrames(engine, 59);  // the new step's time, 2 s, is what the check now compares
  EXPECT_EQ(comic->ComicState(), 1);
  Frame();
  EXPECT_EQ(comic->ComicState(), 2);
}

// The click begins step 1 and the frame's own time, about 0.033 s, is then counted into it. That
// is already past 0.01 s, so the time check moves on to step 2 within the same frame. Both steps
// still get their StartClip.
TEST_F(ComicEngineTest, AStepShorterThanTheFrameThatAClickBeganIsPassedOverInThatFrame) {
  Start({5, 0.01f, 5});
  Frame(true);
  EXPECT_EQ(comic->ComicState(), 2);
  EXPECT_EQ(comic->started, (std::vector<int>{0, 1, 2}));
}

// Each click restarts the elapsed time, which then stands at one frame and stays under the kept
// 0.1 s. So the time check adds no steps of its own and five clicks give exactly step 5.
TEST_F(ComicEngineTest, PastTheTableOnlyTheStepNumberCountsUp) {
  Start({0.1f});
  for (int i = 0; i < 5; ++i) Frame(true);
  EXPECT_EQ(comic->ComicState(), 5);
  EXPECT_EQ(comic->started, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(comic->ThisSceneTime(), 0.1f) << "kept from the last step that set it";
}

// Without isRelative a coordinate of zero means that axis is left alone: (0, 200) changes only y,
// and (0, 0) changes nothing. A script therefore cannot put a panel at zero this way. With
// isRelative both values are added to the current position.
TEST_F(ComicEngineTest, SetAnchorPosPlacesByADistanceOrAtCoordinatesButNeverAtZero) {
  const struct {
    float x, y;
    bool isRelative;
    tempo::Vec2 expected;
  } cases[] = {
      {0, 200, false, {kLaidOut.x, 200}},
      {7, 0, false, {7, kLaidOut.y}},
      {0, 0, false, kLaidOut},
      {-3, 4, false, {-3, 4}},
      {0, 0, true, kLaidOut},
      {10, -5, true, {kLaidOut.x + 10, kLaidOut.y - 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.isRelative);
    // Each case starts from the laid-out position again, as the relative ones depend on where the
    // panel stands.
    Panel(0)->anchoredPosition = kLaidOut;
    comic->SetAnchorPos(Panel(0), c.x, c.y, c.isRelative);
    EXPECT_EQ(Panel(0)->anchoredPosition, c.expected);
  }
}

// Setting and fading change only the alpha of the panel's colour. A fade of 0.5 s has arrived
// after exactly 15 frames, whereas a step of the same length ends one frame later.
TEST_F(ComicEngineTest, AlphasAndFadesActOnThePanelsImageAndSkipAPanelWithout) {
  comic->SetImageAlpha(Panel(0), 0.25f);
  EXPECT_EQ(ImageOf(0).color, (tempo::Color{0.2f, 0.4f, 0.6f, 0.25f}));
  comic->FadeImageAlpha(Panel(0), 1, 0.5f);
  EXPECT_EQ(engine.tweens().RunningCount(), 1u);
  coretest::RunFrames(engine, 15);
  EXPECT_FLOAT_EQ(ImageOf(0).color.a, 1);

  // A child with a RectTransform but no Image is a valid panel; both operations must pass over it,
  // and the fade must not leave a tween running.
  auto& bare = engine.CreateObject("bare", &comic->gameObject());
  const ComicBase::Panel plain = tempo::HandleTo(&bare.AddComponent<tempo::RectTransform>());
  comic->FadeImageAlpha(plain, 0, 1);
  comic->SetImageAlpha(plain, 0);
  EXPECT_EQ(engine.tweens().RunningCount(), 0u);
}

// Collecting looks at each direct child's own switch, not at whether it is visible through its
// parents. So the root being off does not empty the list, panel 1 being off leaves it out, and the
// active grandchild below it is not taken in its place.
TEST_F(ComicEngineTest, CollectingTakesTheDirectChildrenWhoseOwnSwitchIsOnInPlace) {
  tempo::GameObject& root = comic->gameObject();
  auto& grandchild = engine.CreateObject("deeper", root.Child(1));
  grandchild.AddComponent<tempo::RectTransform>();
  root.Child(1)->SetActive(false);
  root.SetActive(false);  // the root's own switch plays no part
  comic->GetNowDisplayedObjects();
  ASSERT_EQ(comic->DisplayedRect.size(), 2u);
  EXPECT_EQ(comic->DisplayedRect[0].Get(), Panel(0).Get());
  EXPECT_EQ(comic->DisplayedRect[1].Get(), Panel(2).Get());
  // Kept to compare after the second collection: going from two entries to one must reuse the same
  // memory.
  const auto* storage = comic->DisplayedRect.data();

  comic->SetActiveOffListedObjects();
  EXPECT_FALSE(root.Child(0)->activeSelf());
  EXPECT_FALSE(root.Child(2)->activeSelf());
  EXPECT_EQ(comic->DisplayedRect.size(), 2u) << "the list stays filled until the next collection";

  // Panels 0 and 2 were switched off through the list, so panel 1 is now the only one left to
  // collect.
  root.Child(1)->SetActive(true);
  comic->GetNowDisplayedObjects();
  ASSERT_EQ(comic->DisplayedRect.size(), 1u);
  EXPECT_EQ(comic->DisplayedRect[0].Get(), Panel(1).Get());
  EXPECT_EQ(comic->DisplayedRect.data(), storage) << "refilled in place";
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// The scripts, on screens built from screen files, with stand-ins for the screen controllers

// The story screen's controller as far as the comic sees it: it starts the comic once before
// the first frame, fades its overlay and hands over as AdvManager does (refused while Fading),
// or refuses every hand-over when told to.
class StubAdvManager : public tempo::ComponentOf<StubAdvManager, StoryComicHost> {
 public:
  std::string_view TypeName() const override { return "StubAdvManager"; }
  void BindFields(tempo::FieldBinder& b) {
    b.Ref("OverlayUI", OverlayUI_);
    b.Ref("ComicCanvas", ComicCanvas);
    b.Field("refuse", refuse);
  }
  void Start() override {
    // The mode is set before the comic starts, because the comic counts clicks and time only in
    // Comic.
    GameOrganizer::gameMode = GameMode::Comic;
    ComicCanvas->GetComponent<ComicBase>()->StartComic();
  }
  // The time is cut to whole seconds in the journal text, so a fade of 1.5 s would be recorded as
  // 1 too. The overlay itself gets the full value.
  void FadeIn(float time, FadeMode fadeMode) override {
    Record("FadeIn " + std::to_string(static_cast<int>(time)) +
           (fadeMode == FadeMode::black ? " black" : " white"));
    OverlayUI_->FadeIn(time, fadeMode);
  }
  void SwitchToPlayMode() override {
    // Recorded before the refusal is decided, so the journal counts requests, not successful
    // hand-overs.
    Record("SwitchToPlayMode");
    if (refuse || GameOrganizer::gameMode == GameMode::Fading) return;
    GameOrganizer::gameMode = GameMode::Fading;
    // Empty in the table tests, so the screen stays and its panels can still be examined after the
    // hand-over; RegisterStoryScreen sets it to make the screen really change.
    if (!nextScreen.empty()) ScreenTransition::SceneChange(*this, *OverlayUI_, nextScreen);
  }

  // These are public because RegisterStoryScreen fills them directly; on screens loaded from JSON
  // they are bound by name in BindFields.
  tempo::Handle<OverlayUI> OverlayUI_;
  tempo::Handle<tempo::GameObject> ComicCanvas;
  bool refuse = false;
  std::string nextScreen;  // left for after the hand-over, when set
};

// The title screen's controller: here the intro comic starts at once.
class StubTitleScene : public tempo::ComponentOf<StubTitleScene, TitleComicHost> {
 public:
  std::string_view TypeName() const override { return "StubTitleScene"; }
  void BindFields(tempo::FieldBinder& b) {
    b.Ref("ComicCanvas", ComicCanvas);
    b.Field("refuse", refuse);
  }
  void Start() override {
    GameOrganizer::gameMode = GameMode::Comic;
    ComicCanvas->GetComponent<ComicBase>()->StartComic();
  }
  // Follows the same rule as the story stub, recording first and then refusing if told to or
  // already Fading, but has neither an overlay nor a next screen.
  void SwitchToAdvMode() override {
    Record("SwitchToAdvMode");
    if (!refuse && GameOrganizer::gameMode != GameMode::Fading)
      GameOrganizer::gameMode = GameMode::Fading;
  }

 private:
  tempo::Handle<tempo::GameObject> ComicCanvas;
  bool refuse = false;
};

// The stubs are registered under the type names that ScreenJson writes, beside the real platform
// and game components, so the screens go through the ordinary loading of screen files.
tempo::ComponentRegistry TestRegistry() {
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  registry.Register<StubAdvManager>("StubAdvManager");
  registry.Register<StubTitleScene>("StubTitleScene");
  return registry;
}

// The parent folders come first because an output stream does not create them. The stream is a
// temporary, so the file is flushed and closed when the statement ends and can be loaded right
// after.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Every panel laid out at the same place and switched on, as a careless layout might leave it.
std::string PanelsJson(std::span<const std::string_view> keys) {
  std::string json;
  for (std::string_view key : keys) {
    // The comma goes before each entry except the first; with no keys the result is empty and the
    // children list around it stays valid JSON.
    if (!json.empty()) json += ",";
    json += R"({"name": ")" + std::string(key) + R"(", "active": true, "components": [
        {"type": "RectTransform", "anchoredPosition": [40, 25], "size": [400, 200]},
        {"type": "Image", "color": [1, 1, 1, 1]}]})";
  }
  return json;
}

// The comic under a canvas with the screen's overlay, and the controller on its own object.
std::string ScreenJson(std::string_view script, std::span<const std::string_view> keys, bool title,
                       bool refuse) {
  // Only the title script names its controller through a field. The story scripts get no such
  // field, and their controller object carries the AdvManager tag.
  const std::string scriptFields = title ? R"(, "titleScene": "Controller")" : "";
  // Left without its closing brace on purpose: the end of the returned text adds the refuse field,
  // shared by both controllers, and closes the object.
  const std::string controller =
      title ? R"({"type": "StubTitleScene", "ComicCanvas": "Canvas/Comic")"
            : R"({"type": "StubAdvManager", "OverlayUI": "Canvas/OverlayUI",
                 "ComicCanvas": "Canvas/Comic")";
  return R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "RectTransform", "size": [1920, 1080]}],
     "children": [
      {"name": "Comic", "components": [{"type": "RectTransform", "size": [1920, 1080]},
          {"type": ")" +
         std::string(script) + "\"" + scriptFields + R"(}],
       "children": [)" +
         PanelsJson(keys) + R"(]},
      {"name": "OverlayUI", "components": [{"type": "OverlayUI",
          "Overlay": "Canvas/OverlayUI/Overlay"}],
       "children": [{"name": "Overlay", "components": [{"type": "RectTransform",
           "size": [1920, 1080]}, {"type": "Image", "color": [0, 0, 0, 1]}]}]}]},
    {"name": "Controller", "tag": "AdvManager", "components": [)" +
         controller + R"(, "refuse": )" + (refuse ? "true" : "false") + "}]}]}";
}

// One entry for each sound in StoryTable. The music is BGM and the spoken lines are VOICE, which
// matters at the story's hand-over, where only the voice is stopped.
std::vector<SoundData> ComicSounds() {
  std::vector<SoundData> list;
  for (SoundClip clip :
       {SoundClip::TwinsSwing, SoundClip::Vm001_049, SoundClip::Vm001_050, SoundClip::Vm001_051,
        SoundClip::Vm001_052, SoundClip::Vm001_053, SoundClip::Vm001_054}) {
    auto audio = std::make_shared<tempo::AudioClip>();
    audio->name = std::string(SoundClipName(clip));
    audio->length = 3;
    list.push_back(
        {clip, clip == SoundClip::TwinsSwing ? SoundStyle::BGM : SoundStyle::VOICE, audio});
  }
  return list;
}

// One comic screen of a script, with the sound manager kept across screens as the game has it.
template <class Script>
class ComicScreen {
 public:
  // The journal and the sound subscription are in place before the screen starts, so the first
  // step's sounds are not lost. The sound manager is created on the engine itself, ahead of and
  // outside the comic's screen.
  explicit ComicScreen(bool refuse = false) {
    journal = &events;
    SoundManager::events.Add(subscriber,
                             [this](std::string_view event) { Record(std::string(event)); });
    engine.SetAudio(std::make_unique<tempo::HeadlessAudioDevice>());
    AddSoundManager();
    const bool title = std::is_same_v<Script, ComicManagerTitle>;
    // A temporary script object is made only to ask for its type name, so the JSON always names
    // the class the template was given.
    Write(dir / "screens" / "Comic.json",
          ScreenJson(Script().TypeName(), Script::kClipNames, title, refuse));
    const auto error = library.LoadFolder(dir / "screens");
    EXPECT_FALSE(error) << *error;
    library.RegisterWith(engine);
    EXPECT_TRUE(engine.StartWithScreen("Comic"));
    comic = engine.FindComponent<Script>();
    overlay = engine.FindComponent<OverlayUI>();
  }
  // Runs before any member is destroyed. The events list goes before the engine, being declared
  // after it, so anything recorded while the engine is torn down must find no journal.
  ~ComicScreen() { journal = nullptr; }

  void Frame(bool click = false) {
    if (click) engine.input().FeedPrimaryDown();
    engine.RunFrame(kFrame);
    if (click) engine.input().FeedPrimaryUp();
  }
  // The key must be one of the script's kClipNames, as the child found is dereferenced unchecked.
  tempo::GameObject& PanelObject(std::string_view key) {
    return *comic->gameObject().FindChild(key);
  }
  tempo::Vec2 Position(std::string_view key) {
    return PanelObject(key).template GetComponent<tempo::RectTransform>()->anchoredPosition;
  }
  float Alpha(std::string_view key) {
    return PanelObject(key).template GetComponent<tempo::Image>()->color.a;
  }

  // The order of these members matters: the library is built on the registry, and both are
  // declared before the engine, so they outlive it.
  FreshGameState fresh;
  TempDir dir;
  tempo::ComponentRegistry registry = TestRegistry();
  tempo::ScreenLibrary library{registry};
  tempo::Engine engine;
  Events events;
  Script* comic = nullptr;
  OverlayUI* overlay = nullptr;

 private:
  tempo::Lifetime subscriber;  // last: the handler goes first

  void AddSoundManager() {
    tempo::GameObject& object = engine.CreateObject("SoundManager");
    // The object is off while the component is added and given its list, so whatever the manager
    // does on being switched on finds the sounds there.
    object.SetActive(false);
    object.AddComponent<SoundManager>().soundDataList.soundDataList = ComicSounds();
    object.SetActive(true);
  }
};

// ---------------------------------------------------------------------------------------------
// The step tables as the game's story is written

// Where a panel stands and how opaque it is when a step ends; NaN: not looked at.
struct PanelEnd {
  int step;
  std::string_view key;
  float x, y;
  // NaN marks an alpha that is not checked because 0 is a real expected value, that of a panel
  // faded out.
  float alpha = NAN;
};

struct StepRow {
  float time;  // how long the step stays without clicks; the hand-over rows last none
  Events events;
  // Compared in order, and the order is fixed rather than that of appearance: in AlternateTable
  // c1_2 comes up a step after w1_1 but is listed before it. A panel counts as shown while its
  // object is on, even at alpha 0.
  Keys shown;  // at the end of the step
};

struct ScriptTable {
  std::vector<StepRow> steps;  // the last is the hand-over
  std::vector<PanelEnd> ends;
};

constexpr float X = kLaidOut.x, Y = kLaidOut.y;

// By time, step 0 begins in frame 1 and lasts 45 frames, step 1 begins in frame 46 and lasts 16,
// step 2 begins in frame 62, and so on to the hand-over in frame 2246. In step 5 the old scene
// fades to 0 but stays listed; it leaves the list only as step 6 begins.
ScriptTable StoryTable() {
  return {
      {
          {1.5f, {"play TwinsSwing", "FadeIn 1 black"}, {"bg"}},
          {0.5f, {}, {"bg", "c1_2"}},
          {15, {"play Vm001_049"}, {"bg", "c1_2", "w1"}},
          {0.5f, {}, {"bg", "c1_2", "w1", "c1_1"}},
          {10, {"play Vm001_050"}, {"bg", "c1_2", "c1_1", "w2"}},
          {0.5f, {}, {"bg", "c1_2", "c1_1", "w2", "s_1"}},
          {14, {"play Vm001_051"}, {"s_1", "w3"}},
          {10, {"play Vm001_052"}, {"s_1", "w3", "w4"}},
          {0.5f, {}, {"s_1", "w3", "w4", "s_2"}},
          {10, {"play Vm001_053"}, {"s_2", "w5"}},
          {12, {"play Vm001_054"}, {"s_2", "w5", "w6", "heart"}},
          {0, {"stop Voice", "SwitchToPlayMode"}, {}},
      },
      {
          {1, "c1_2", X, Y},
          {2, "w1", X, Y},
          {3, "c1_1", X, Y},
          {4, "w2", X + 15, Y + 15},
          {5, "bg", X, Y, 0},
          {5, "c1_2", X, Y, 0},
          {5, "w2", X + 15, Y + 15, 0},
          {5, "s_1", X, Y, 1},
          {6, "w3", X, Y},
          {7, "w4", X, Y},
          {8, "w4", X, Y, 0},
          {8, "s_2", X, Y, 1},
          {9, "w5", X, Y},
          {10, "w6", X, Y},
          {10, "heart", X, Y, 0},  // it arrived 1.5 s into the step, then faded out
      },
  };
}

// The odd steps raise the black panel to full alpha, and the even ones after them lower it again
// over the next picture and text. The pair is therefore exchanged while the black covers it. By
// time the hand-over begins in frame 1432.
ScriptTable TitleTable() {
  const Keys bars{"cine_top", "cine_bottom"};
  return {
      {
          {1, {"play TwinsSwing"}, {"cine_top", "cine_bottom"}},
          {0.5f, {}, {"cine_top", "cine_bottom", "black"}},
          {15, {}, {"bg1", "w1", "cine_top", "cine_bottom", "black"}},
          {0.5f, {}, {"bg1", "w1", "cine_top", "cine_bottom", "black"}},
          {15, {}, {"bg2", "w2", "cine_top", "cine_bottom", "black"}},
          {0.5f, {}, {"bg2", "w2", "cine_top", "cine_bottom", "black"}},
          {15, {}, {"bg3", "w3", "cine_top", "cine_bottom", "black"}},
          {0, {"SwitchToAdvMode"}, {}},
      },
      {
          {0, "cine_top", X, 0},
          {0, "cine_bottom", X, 0},
          {1, "black", X, Y, 1},
          {2, "black", X, Y, 0},
          {3, "black", X, Y, 1},
          {4, "black", X, Y, 0},
          {5, "black", X, Y, 1},
          {6, "black", X, Y, 0},
          {6, "cine_top", X, 0},
      },
  };
}

// Scenes leave by sliding to x -1920 in steps 4 and 7. They are still listed at the end of those
// steps, because their objects are switched off only when the following step begins. By time the
// hand-over begins in frame 388.
ScriptTable AlternateTable() {
  const Keys second{"c2_1_bg", "c2_1_tobin", "c2_2", "w2"};
  return {
      {
          {1.5f, {"FadeIn 1 black"}, {"c1_1"}},
          {1.5f, {}, {"c1_1", "w1_1"}},
          {0.8f, {}, {"c1_1", "c1_2", "w1_1"}},
          {2, {}, {"c1_1", "c1_2", "w1_1", "w1_2"}},
          {0.8f, {}, {"c1_1", "c1_2", "c2_1_bg", "c2_1_tobin", "w1_1", "w1_2"}},
          {1.5f, {}, {"c2_1_bg", "c2_1_tobin", "w2"}},
          {1.5f, {}, {"c2_1_bg", "c2_1_tobin", "c2_2", "w2"}},
          {1, {}, {"c2_1_bg", "c2_1_tobin", "c2_2", "c3_1", "w2"}},
          {0.5f, {}, {"c3_1", "c3_2_mirel", "c3_2_sabra"}},
          {1.5f, {}, {"c3_1", "c3_2_mirel", "c3_2_sabra", "w3"}},
          {0, {"SwitchToPlayMode"}, {}},
      },
      {
          {1, "w1_1", X, Y},        {2, "c1_1", X - 200, Y},
          {2, "w1_1", X - 200, Y},  {2, "c1_2", X, Y},
          {3, "w1_2", X, Y},        {4, "c1_1", -1920, Y},
          {4, "c1_2", -1920, Y},    {4, "w1_1", -1920, Y},
          {4, "w1_2", -1920, Y},    {4, "c2_1_bg", X, Y},
          {4, "c2_1_tobin", X, Y},  {5, "w2", X, Y},
          {6, "c2_1_bg", -320, Y},  {6, "c2_1_tobin", -320, Y},
          {6, "w2", -320, Y},       {6, "c2_2", 0, Y},
          {7, "c2_1_bg", -1920, Y}, {7, "c2_2", -1920, Y},
          {7, "w2", -1920, Y},      {7, "c3_1", X, Y},
          {8, "c3_2_mirel", 0, Y},  {8, "c3_2_sabra", 0, Y},
          {9, "w3", X, Y},
      },
  };
}

// What one run through a script saw, step by step.
struct StepSeen {
  // Stays -1 for a step that was never reached; real frames are numbered from 1.
  long beganInFrame = -1;
  Events events;  // in the frame the step began
  Keys shownAtEnd;
};

struct PanelState {
  tempo::Vec2 position;
  float alpha;
};

template <class Script>
struct Run {
  std::vector<StepSeen> steps;
  // For example "4/w2" is where w2 stood and how opaque it was in the last frame before step 5
  // began.
  std::map<std::string, PanelState> endOf;  // "step/key" at the end of each step
  long handOverFrame = -1;
};

template <class Script>
std::map<std::string, PanelState> Snapshot(ComicScreen<Script>& screen, int step) {
  // Takes every panel, hidden ones included. The step number is only a prefix of the key, so two
  // snapshots to be compared need the same number.
  std::map<std::string, PanelState> panels;
  for (std::string_view key : Script::kClipNames)
    panels[std::to_string(step) + "/" + std::string(key)] = {screen.Position(key),
                                                             screen.Alpha(key)};
  return panels;
}

// Runs until the hand-over has ended the comic, clicking in each step's second frame when asked.
template <class Script>
Run<Script> RunThrough(ComicScreen<Script>& screen, std::size_t stepCount, bool click) {
  Run<Script> run;
  run.steps.resize(stepCount);
  // A change of step is noticed only after the frame that already began the new one. The end of
  // the old step is therefore what the frame before showed, kept here and in the map below.
  Keys shownBefore;
  std::map<std::string, PanelState> before;
  int step = -1;
  // The longest table takes 2246 frames by time, so the limit of 5000 is reached only by a comic
  // that does not hand over.
  for (long frame = 1; frame < 5000 && GameOrganizer::gameMode != GameMode::Fading; ++frame) {
    // Cleared before each frame, so a new step is credited only with what happened in its first
    // frame.
    screen.events.clear();
    // No click in frame 1, while step 0 has yet to begin. After that each frame clicks, so every
    // step lasts one frame and step i begins in frame i + 1.
    screen.Frame(click && step >= 0);
    const int now = screen.comic->ComicState();
    if (now != step) {
      if (step >= 0) {
        run.steps[static_cast<std::size_t>(step)].shownAtEnd = shownBefore;
        // The step prefix keeps the keys of different steps apart, so merging never meets an
        // existing entry.
        run.endOf.merge(before);
      }
      step = now;
      // Guards the vector index if the comic runs beyond the table without having handed over.
      if (static_cast<std::size_t>(step) >= stepCount) break;
      run.steps[static_cast<std::size_t>(step)].beganInFrame = frame;
      run.steps[static_cast<std::size_t>(step)].events = screen.events;
    }
    shownBefore = screen.comic->ShownPanelKeys();
    before = Snapshot(screen, step);
  }
  if (GameOrganizer::gameMode == GameMode::Fading)
    run.handOverFrame = run.steps.back().beganInFrame;
  return run;
}

// Works out the frame each step should begin in by adding up the durations, then compares it with
// the run. The same table serves both ways of advancing; only the added frames differ.
template <class Script>
void ExpectTheTable(const ScriptTable& table, bool click) {
  ComicScreen<Script> screen;
  const Run<Script> run = RunThrough(screen, table.steps.size(), click);
  long frame = 1;  // step 0 begins once before the first frame, in frame 1
  for (std::size_t i = 0; i < table.steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    const StepRow& row = table.steps[i];
    const StepSeen& seen = run.steps[i];
    EXPECT_EQ(seen.beganInFrame, frame);
    EXPECT_EQ(seen.events, row.events);
    // The last row has no end to compare: the run stops in the frame the hand-over begins.
    if (i + 1 < table.steps.size()) {
      EXPECT_EQ(seen.shownAtEnd, row.shown);
    }
    // Without clicks a step lasts until the first frame past its time, counted from the frame
    // after it began; step 0 is counted from its own frame, as it begins before the updates.
    const long counted = static_cast<long>(std::lround(row.time * 30)) + (i == 0 ? 0 : 1);
    // The rounding absorbs float error in times such as 0.8, which must give 24 frames. A step of
    // 0.5 s thus adds 15 + 1 = 16.
    frame += click ? 1 : counted;
  }
  EXPECT_EQ(run.handOverFrame, run.steps.back().beganInFrame);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Fading);
  // Checked only by time. With clicks, a step's last snapshot is from the frame it began in, when
  // its moves have hardly started.
  if (!click) {
    for (const PanelEnd& end : table.ends) {
      SCOPED_TRACE(testing::Message() << "step " << end.step << ", " << end.key);
      // at() throws if the step never ended or the panel is unknown, so a missing entry fails the
      // test instead of being read as zeros.
      const PanelState& seen = run.endOf.at(std::to_string(end.step) + "/" + std::string(end.key));
      EXPECT_FLOAT_EQ(seen.position.x, end.x);
      EXPECT_FLOAT_EQ(seen.position.y, end.y);
      if (!std::isnan(end.alpha)) {
        EXPECT_FLOAT_EQ(seen.alpha, end.alpha);
      }
    }
  }
  // Once handed over, the comic idles: neither clicks nor time move it on.
  const int handedOverAt = screen.comic->ComicState();
  screen.events.clear();
  for (int i = 0; i < 60; ++i) screen.Frame(i % 2 == 0);
  EXPECT_EQ(screen.comic->ComicState(), handedOverAt);
  EXPECT_TRUE(screen.events.empty());
}

// Twelve rows, eleven of them timed; about 75 s of game time run in one go.
TEST(ComicScripts, TheStoryComicRunsThroughItsTableByTime) {
  ExpectTheTable<ComicManager>(StoryTable(), false);
}
TEST(ComicScripts, TheTitleComicRunsThroughItsTableByTime) {
  ExpectTheTable<ComicManagerTitle>(TitleTable(), false);
}
TEST(ComicScripts, TheAlternateComicRunsThroughItsTableByTime) {
  ExpectTheTable<ComicManagerTest>(AlternateTable(), false);
}
// The twelve rows pass in twelve frames. The shown panels and events must be the same as by time,
// since cutting a step short may not skip what it or the next one does.
TEST(ComicScripts, TheStoryComicRunsThroughItsTableByClicks) {
  ExpectTheTable<ComicManager>(StoryTable(), true);
}
TEST(ComicScripts, TheTitleComicRunsThroughItsTableByClicks) {
  ExpectTheTable<ComicManagerTitle>(TitleTable(), true);
}
TEST(ComicScripts, TheAlternateComicRunsThroughItsTableByClicks) {
  ExpectTheTable<ComicManagerTest>(AlternateTable(), true);
}

template <class Script>
void ExpectEveryPanelHiddenAtCreation() {
  // No frame is run, so the panels must be hidden by the script's creation and not by its first
  // step. PanelsJson leaves each of them switched on.
  ComicScreen<Script> screen;
  for (std::string_view key : Script::kClipNames) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(screen.PanelObject(key).activeSelf());
  }
}

TEST(ComicScripts, EveryPanelStartsHiddenWhateverTheLayoutLeftOn) {
  ExpectEveryPanelHiddenAtCreation<ComicManager>();
  ExpectEveryPanelHiddenAtCreation<ComicManagerTitle>();
  ExpectEveryPanelHiddenAtCreation<ComicManagerTest>();
}

// The controller refuses: the repeated hand-over step asks once more, and the steps past the
// table change nothing at all.
template <class Script>
void ExpectARefusedHandOverAskedOnceMore(int handOverStep, const std::string& handOver) {
  // The screen is built to refuse, so the mode stays Comic and clicks go on advancing the step
  // number after the request.
  ComicScreen<Script> screen(true);
  while (screen.comic->ComicState() < handOverStep) screen.Frame(true);
  const Keys shown = screen.comic->ShownPanelKeys();
  const auto panels = Snapshot(screen, 0);
  // Drops the first hand-over request, which was made on reaching the step. The ten clicks that
  // follow may record only the repeated one, and for the story that means no second "stop Voice"
  // either.
  screen.events.clear();
  for (int i = 0; i < 10; ++i) screen.Frame(true);
  EXPECT_EQ(screen.comic->ComicState(), handOverStep + 10);
  EXPECT_EQ(screen.events, (Events{handOver}));
  EXPECT_EQ(screen.comic->ShownPanelKeys(), shown);
  coretest::RunFrames(screen.engine, 60);  // what the last clicks landed stays landed
  const auto after = Snapshot(screen, 0);
  for (const auto& [key, state] : panels) {
    SCOPED_TRACE(key);
    // Only positions are compared, because a fade may still be running: the story heart's fade-out
    // goes on past the hand-over.
    EXPECT_EQ(after.at(key).position, state.position);
  }
}

// The numbers are the indexes of the last row in each script's table.
TEST(ComicScripts, ARefusedHandOverIsAskedForOnceMoreAndThenNothingChanges) {
  ExpectARefusedHandOverAskedOnceMore<ComicManager>(11, "SwitchToPlayMode");
  ExpectARefusedHandOverAskedOnceMore<ComicManagerTitle>(7, "SwitchToAdvMode");
  ExpectARefusedHandOverAskedOnceMore<ComicManagerTest>(10, "SwitchToPlayMode");
}

// The overlay is not one of the comic's panels, yet the click completes its fade as well: after
// one frame of the 1 s fade it is still nearly opaque, and after the click it is at 0 and switched
// off.
TEST(ComicScripts, AClickInTheStorysFirstStepCompletesTheScreensFadeIn) {
  ComicScreen<ComicManager> screen;
  screen.Frame();
  tempo::Image& image = *screen.overlay->OverlayImage();
  ASSERT_TRUE(image.gameObject().activeSelf());
  ASSERT_GT(image.color.a, 0.9f);
  screen.Frame(true);
  EXPECT_EQ(screen.comic->ComicState(), 1);
  EXPECT_FALSE(image.gameObject().activeSelf());
  EXPECT_EQ(image.color.a, 0);
}

// The heart has two movements in a row, floating in and then fading out. The click completes only
// the one that is running; the fade-out begins in that same frame and runs to its end although the
// comic has already handed over.
TEST(ComicScripts, AClickWhileTheHeartFloatsInLandsItAndItsFadeOutRunsOn) {
  ComicScreen<ComicManager> screen;
  while (screen.comic->ComicState() < 10) screen.Frame(true);
  screen.Frame();
  ASSERT_NE(screen.Position("heart"), kLaidOut);
  screen.Frame(true);
  EXPECT_EQ(screen.comic->ComicState(), 11);
  EXPECT_EQ(screen.Position("heart"), kLaidOut);
  EXPECT_GT(screen.Alpha("heart"), 0.9f) << "at full alpha, its fade-out just begun";
  // With the click's own frame the fade-out has had 40 frames, about 1.33 s.
  coretest::RunFrames(screen.engine, 39);
  EXPECT_EQ(screen.Alpha("heart"), 0);
}

// The click ends the fade to black early and begins the even step after it, which shows the next
// pair. The black must jump to full alpha first, or the exchange would be seen.
TEST(ComicScripts, AClickDuringACutToBlackShowsTheNextPairUnderAnOpaqueBlack) {
  ComicScreen<ComicManagerTitle> screen;
  screen.Frame();
  screen.Frame(true);  // during the bars' slide: both land at y 0
  EXPECT_EQ(screen.Position("cine_top").y, 0);
  EXPECT_EQ(screen.Position("cine_bottom").y, 0);
  for (int cut : {1, 3, 5}) {
    SCOPED_TRACE(cut);
    while (screen.comic->ComicState() < cut) screen.Frame(true);
    screen.Frame();
    // Confirms the cut is only partly done, so the high alpha after the click cannot come from
    // time.
    ASSERT_LT(screen.Alpha("black"), 0.5f);
    screen.Frame(true);
    EXPECT_TRUE(screen.PanelObject(cut == 1 ? "w1" : cut == 3 ? "w2" : "w3").activeSelf());
    EXPECT_GT(screen.Alpha("black"), 0.8f) << "opaque at once, and a frame into its fade-out";
    // Together with the click's frame these make 15 frames, the 0.5 s of the fade-out.
    coretest::RunFrames(screen.engine, 14);
    EXPECT_EQ(screen.Alpha("black"), 0);
  }
}

TEST(ComicScripts, AClickAsTheAlternateComicSlidesOnSendsTheSceneAwayAtOnce) {
  for (int slide : {4, 7}) {
    SCOPED_TRACE(slide);
    ComicScreen<ComicManagerTest> screen;
    while (screen.comic->ComicState() < slide) screen.Frame(true);
    // Taken as the slide begins, so it holds the panels arriving as well as those leaving; the
    // loop below skips the arriving ones of each slide by name.
    const Keys leaving = screen.comic->ShownPanelKeys();
    screen.Frame();
    screen.Frame(true);
    for (const std::string& key : leaving) {
      if (slide == 4 && (key == "c2_1_bg" || key == "c2_1_tobin")) continue;
      if (slide == 7 && key == "c3_1") continue;
      SCOPED_TRACE(key);
      // Both halves matter: the slide is completed by the click, and the step it begins then
      // switches the departed panels off.
      EXPECT_EQ(screen.Position(key).x, -1920);
      EXPECT_FALSE(screen.PanelObject(key).activeSelf());
    }
    EXPECT_EQ(screen.Position(slide == 4 ? "c2_1_bg" : "c3_1").x, kLaidOut.x);
  }
}

TEST(ComicScripts, TheAlternateComicNeverShowsItsSpareSceneThree) {
  ComicScreen<ComicManagerTest> screen;
  // Advances by time and looks after each frame, so even a single frame with the panel on would be
  // caught. Only the hand-over ends the loop.
  while (GameOrganizer::gameMode != GameMode::Fading) {
    screen.Frame();
    ASSERT_FALSE(screen.PanelObject("c3_2").activeSelf());
  }
}

// There is no controller, overlay or sound manager here, and the panels have no images. Twelve
// clicks pass the hand-over step 10 and its repeat at 11; with nobody to take the request, the
// mode must stay Comic.
TEST(ComicScripts, AStoryScreenWithoutItsControllerRunsTheComicWithoutIt) {
  FreshGameState fresh;
  tempo::Engine engine;
  engine.RegisterScreen("Story", [](tempo::Engine& e) {
    auto& root = e.CreateObject("Comic");
    root.AddComponent<ComicManagerTest>();
    for (std::string_view key : ComicManagerTest::kClipNames)
      e.CreateObject(std::string(key), &root).AddComponent<tempo::RectTransform>();
  });
  ASSERT_TRUE(engine.StartWithScreen("Story"));
  auto* comic = engine.FindComponent<ComicManagerTest>();
  GameOrganizer::gameMode = GameMode::Comic;
  comic->StartComic();
  for (int i = 0; i < 12; ++i) {
    engine.input().FeedPrimaryDown();
    engine.RunFrame(kFrame);
    engine.input().FeedPrimaryUp();
  }
  EXPECT_EQ(comic->ComicState(), 12);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Comic);
}

TEST(ComicScripts, APanelMissingFromTheLayoutIsAnErrorAndLeftOut) {
  FreshGameState fresh;
  tempo::Engine engine;
  // Set up before the screen starts, because the error is reported when the comic is created.
  coretest::ErrorLines errors(engine);
  engine.RegisterScreen("Story", [](tempo::Engine& e) {
    auto& root = e.CreateObject("Comic");
    root.AddComponent<ComicManager>();
    e.CreateObject("bg", &root).AddComponent<tempo::RectTransform>();
  });
  ASSERT_TRUE(engine.StartWithScreen("Story"));
  EXPECT_EQ(
      errors.lines,
      (std::vector<std::string>{"ComicManager on \"Comic\" has 1 panels; its steps name 12"}));
  auto* comic = engine.FindComponent<ComicManager>();
  GameOrganizer::gameMode = GameMode::Comic;
  comic->StartComic();
  // The steps go on naming panels that are not there; each must be passed over without stopping
  // the run to step 12.
  for (int i = 0; i < 12; ++i) {
    engine.input().FeedPrimaryDown();
    engine.RunFrame(kFrame);
    engine.input().FeedPrimaryUp();
  }
  EXPECT_EQ(comic->ComicState(), 12);
  EXPECT_EQ(comic->ShownPanelKeys(), Keys{}) << "bg went with the collection of step 5";
}

// The field points to an object that exists but is no title controller. Loading the folder must
// already fail, before any screen is started, with a message naming the object, the component and
// the field.
TEST(ComicScripts, AScreenFileMustNameTheTitleControllerForTheIntro) {
  TempDir dir;
  Write(dir / "screens" / "Title.json", R"({"objects": [
      {"name": "Comic", "components": [{"type": "ComicManagerTitle", "titleScene": "Comic"}]}]})");
  const auto registry = TestRegistry();
  tempo::ScreenLibrary library(registry);
  const auto error = library.LoadFolder(dir / "screens");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("object \"Comic\", ComicManagerTitle, field \"titleScene\": object "
                        "\"Comic\" has no component of the referenced type"),
            std::string::npos)
      << *error;
}

// ---------------------------------------------------------------------------------------------
// Through the headless runner: what the state dump shows of a comic, up to the hand-over

// The alternate story comic on a screen built in code, whose controller leaves for Gallery.
void RegisterStoryScreen(tempo::Engine& engine) {
  // Builds in code what ScreenJson describes in text, so the references that loading would bind
  // are set by hand here. The controller is reachable by its AdvManager tag, as no field on the
  // comic names it.
  engine.RegisterScreen("Story", [](tempo::Engine& e) {
    auto& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<tempo::Canvas>();
    canvas.AddComponent<tempo::RectTransform>().size = {1920, 1080};
    auto& root = e.CreateObject("Comic", &canvas);
    root.AddComponent<tempo::RectTransform>().size = {1920, 1080};
    root.AddComponent<ComicManagerTest>();
    for (std::string_view key : ComicManagerTest::kClipNames) {
      auto& panel = e.CreateObject(std::string(key), &root);
      panel.AddComponent<tempo::RectTransform>().size = {400, 200};
      panel.AddComponent<tempo::Image>().color = {1, 1, 1, 1};
    }
    auto& overlayObject = e.CreateObject("OverlayUI", &canvas);
    auto& overlay = overlayObject.AddComponent<OverlayUI>();
    auto& image = e.CreateObject("Overlay", &overlayObject);
    image.AddComponent<tempo::RectTransform>().size = {1920, 1080};
    overlay.BindOverlay(tempo::HandleTo(&image.AddComponent<tempo::Image>()));
    auto& controller = e.CreateObject("Controller");
    controller.SetTag("AdvManager");
    auto& host = controller.AddComponent<StubAdvManager>();
    host.OverlayUI_ = tempo::HandleTo(&overlay);
    host.ComicCanvas = root.handle();
    host.nextScreen = "Gallery";
    ScreenTransition::Enter(overlay);
  });
}

// Dumps are taken before the first frame, after one frame, after a click, after the hand-over and
// on the next screen. From the click, steps 1 to 9 take about 341 frames and the 11.5 s wait gives
// 345, so the hand-over falls just before the fourth dump.
TEST(ComicScripts, TheDumpShowsTheComicStepByStepUntilTheNextScreen) {
  const std::string script =
      "dump\nframes 1\ndump\ntap 0.5 0.5\ndump\nwait 11.5\ndump\nframes 31\ndump\n";
  std::istringstream in(script);
  std::ostringstream out, err;
  const fs::path data = fs::path(TEMPO_TEST_DATA_DIR) / "comic-dump";
  // Removed before the run as well as after it, so data left by an interrupted run cannot
  // influence this one.
  fs::remove_all(data);
  const int status =
      tempo::RunTempo({"--headless", "--script", "-", "--start", "Story", "--data-dir",
                       data.c_str(), "--content", TEMPO_BUILD_CONTENT_DIR},
                      in, out, err, RegisterStoryScreen);
  // Comes before the status check, as a failing ASSERT would return and leave the folder behind.
  fs::remove_all(data);
  ASSERT_EQ(status, 0) << err.str();
  std::vector<tempo::Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(tempo::Json::parse(line));
  // Must stop the test on a wrong count, since the dumps are indexed without checks below.
  ASSERT_EQ(dumps.size(), 5u);

  EXPECT_EQ(dumps[0]["gameMode"], "Fading");
  EXPECT_EQ(dumps[0]["comic"]["shown"], tempo::Json::array()) << "all hidden at creation";
  const tempo::Json& first = dumps[1]["comic"];
  EXPECT_EQ(first["script"], "ComicManagerTest");
  EXPECT_EQ(first["comicState"], 0);
  EXPECT_EQ(first["thisSceneTime"], 1.5f);
  EXPECT_EQ(first["elapsedTime"], kFrame);
  EXPECT_EQ(first["shown"], tempo::Json::array({"c1_1"}));
  EXPECT_EQ(dumps[1]["gameMode"], "Comic");
  EXPECT_EQ(dumps[1]["overlay"]["active"], true) << "fading in";

  const tempo::Json& clicked = dumps[2]["comic"];  // the tap's press, then a frame
  EXPECT_EQ(clicked["comicState"], 1);
  // The frame of the press begins step 1 and counts into it, and one more frame follows before the
  // dump. Doubling a float is exact, so plain equality holds.
  EXPECT_EQ(clicked["elapsedTime"], 2 * kFrame);
  EXPECT_EQ(clicked["shown"], tempo::Json::array({"c1_1", "w1_1"}));
  EXPECT_EQ(dumps[2]["overlay"]["active"], false) << "the click completed the fade-in";

  EXPECT_EQ(dumps[3]["comic"]["comicState"], 10) << "handed over";
  EXPECT_EQ(dumps[3]["gameMode"], "Fading");
  EXPECT_EQ(dumps[3]["comic"]["shown"],
            tempo::Json::array({"c3_1", "c3_2_mirel", "c3_2_sabra", "w3"}));
  EXPECT_EQ(dumps[4]["screen"], "Gallery");
  // The comic went with its screen, so the dump has null there instead of a last known state.
  EXPECT_EQ(dumps[4]["comic"], nullptr);
  EXPECT_NE(std::find(dumps[4]["events"].begin(), dumps[4]["events"].end(), "load Gallery"),
            dumps[4]["events"].end());
}

}  // namespace
