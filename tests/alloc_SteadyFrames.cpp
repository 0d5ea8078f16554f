// A steady frame allocates nothing: once a screen has started its tweens, sequences and
// routines, running frames must not touch the heap, or a long session would fragment it and
// stall now and then. The global operator new and delete are replaced by counting wrappers,
// which is why this file is a program of its own.

#include <gtest/gtest.h>

#include "CoreFixtures.hpp"
#include "CountingAllocator.hpp"

#include "backends/headless/HeadlessAudioDevice.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "game/comic/ComicBase.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

// ---------------------------------------------------------------------------------------------
// A screen in steady motion

namespace {

using coretest::kFrame;
constexpr float kLong = 3600;  // an hour: nothing ends while it is watched

tempo::Routine EveryFrame(int& frames) {
  for (;;) {
    ++frames;
    co_await tempo::NextFrame{};
  }
}

// Starts, on its first frame, everything a lively screen keeps running: long fades and moves,
// a sequence waiting out a long interval before its callback, and a routine that never ends.
// Its own Update reads the input, as the game's controllers do.
class Animator : public tempo::ComponentOf<Animator> {
 public:
  std::string_view TypeName() const override { return "Animator"; }

  int routineFrames = 0;
  int updates = 0;
  int presses = 0;
  int spaceKeys = 0;
  bool callbackRan = false;

  void Start() override {
    auto& image = *gameObject().GetComponent<tempo::Image>();
    auto& rect = *gameObject().GetComponent<tempo::RectTransform>();
    tempo::Tweens& tweens = engine().tweens();
    tweens.Play(*this, image.FadeAlphaTo(0, kLong).Linear().OnComplete([] {}));
    tweens.Play(*this, rect.MoveTo({500, 300}, kLong));
    tempo::Sequence sequence;
    sequence.Append(rect.ScaleYTo(2, kLong))
        .Join(rect.MoveXBy(100, kLong).Linear())
        .AppendInterval(kLong)
        .AppendCallback([this] { callbackRan = true; })
        .OnComplete([this] { callbackRan = true; });
    tweens.Play(*this, std::move(sequence));
    engine().routines().Start(*this, EveryFrame(routineFrames));
  }

  void Update() override {
    const tempo::Input& input = engine().input();
    ++updates;
    if (input.PrimaryWentDown()) ++presses;
    if (input.KeyWentDown(tempo::Key::Space)) ++spaceKeys;
  }
};

constexpr int kElements = 20;

void BuildSteadyScreen(tempo::Engine& engine) {
  tempo::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<tempo::RectTransform>().size = {1920, 1080};
  for (int i = 0; i < kElements; ++i) {
    tempo::GameObject& element = engine.CreateObject("Element", &canvas);
    element.AddComponent<tempo::RectTransform>();
    element.AddComponent<tempo::Image>();
    element.AddComponent<Animator>();
  }
}

class SteadyFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScreen("Steady", BuildSteadyScreen);
    ASSERT_TRUE(engine.StartWithScreen("Steady"));
    for (int i = 0; i < 5; ++i) host.RunFrame();  // first frames: Start, first tween steps
  }

  const Animator& FirstAnimator() const {
    return *engine.roots().front()->Child(0)->GetComponent<Animator>();
  }

  tempo::Engine engine;
  tempo::HeadlessHost host{engine, kFrame};
};

// The count proves something only if the replaced operator new is the one in use. The pointer
// escapes through a volatile, or the compiler may leave out the new and delete pair.
int* volatile escaped = nullptr;

TEST(AllocationCount, SeesAnAllocationMadeWhileCounting) {
  AllocationCount count;
  escaped = new int(7);
  const long seen = count.Stop();
  delete escaped;
  EXPECT_EQ(seen, 1);
}

TEST_F(SteadyFrames, HundredFramesWithTweensAndRoutinesRunningAllocateNothing) {
  const Animator& animator = FirstAnimator();
  const int routineFramesBefore = animator.routineFrames;
  const int updatesBefore = animator.updates;
  const float alphaBefore = engine.roots().front()->Child(0)->GetComponent<tempo::Image>()->color.a;

  AllocationCount count;
  for (int i = 0; i < 100; ++i) host.RunFrame();
  const long allocated = count.Stop();

  EXPECT_EQ(allocated, 0) << "heap allocations in 100 steady frames";
  // The frames did their work: every tween still runs, the routine and Update ran each frame.
  EXPECT_EQ(engine.tweens().RunningCount(), 3u * kElements);
  EXPECT_EQ(engine.routines().RunningCount(), static_cast<std::size_t>(kElements));
  EXPECT_EQ(animator.routineFrames - routineFramesBefore, 100);
  EXPECT_EQ(animator.updates - updatesBefore, 100);
  EXPECT_LT(engine.roots().front()->Child(0)->GetComponent<tempo::Image>()->color.a, alphaBefore);
  EXPECT_FALSE(animator.callbackRan);
}

// Input fed between frames goes through the same frame path without allocating either.
TEST_F(SteadyFrames, FramesThatReadInputAllocateNothing) {
  AllocationCount count;
  for (int i = 0; i < 100; ++i) {
    engine.input().FeedPointerView({0.5f, 0.5f});
    if (i % 2 == 0) engine.input().FeedPrimaryDown();
    if (i % 2 == 1) engine.input().FeedPrimaryUp();
    if (i % 10 == 0) engine.input().FeedKeyDown(tempo::Key::Space);
    host.RunFrame();
  }
  const long allocated = count.Stop();
  EXPECT_EQ(allocated, 0) << "heap allocations in 100 frames with input";
  EXPECT_EQ(FirstAnimator().presses, 50);
  EXPECT_EQ(FirstAnimator().spaceKeys, 10);
}

// Once every channel of the sound manager has played (a source opens its mixer channel then),
// asking for sounds, stopping and the frames that play them allocate nothing.
TEST(SoundPlay, PlayingStoppingAndRestartingSoundsAllocatesNothing) {
  tempo::Engine engine;
  engine.SetAudio(std::make_unique<tempo::HeadlessAudioDevice>());
  tempo::GameObject& object = engine.CreateObject("SoundManager");
  object.SetActive(false);
  auto& manager = object.AddComponent<SoundManager>();
  const std::pair<SoundClip, SoundStyle> entries[] = {
      {SoundClip::SoSweet, SoundStyle::BGM},     {SoundClip::TwinsSwing, SoundStyle::BGM},
      {SoundClip::Vm001_049, SoundStyle::VOICE}, {SoundClip::Vm001_002, SoundStyle::BGVOICE},
      {SoundClip::position_a, SoundStyle::BGSE}, {SoundClip::effect_in, SoundStyle::SE}};
  for (const auto& [name, type] : entries) {
    auto clip = std::make_shared<tempo::AudioClip>();
    clip->length = 0.5f;
    manager.soundDataList.soundDataList.push_back(SoundData{name, type, clip});
  }
  object.SetActive(true);
  for (int i = 0; i < 5; ++i) manager.PlaySound(SoundClip::effect_in);
  for (const auto& [name, type] : entries) manager.PlaySound(name);
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);  // the engine's first frames grow lists

  AllocationCount count;
  for (int frame = 0; frame < 60; ++frame) {
    for (const auto& [name, type] : entries) manager.PlaySound(name);
    if (frame % 7 == 0) manager.StopAllSE();
    if (frame % 11 == 0) manager.StopBGM();
    engine.RunFrame(kFrame);
  }
  const long allocated = count.Stop();
  EXPECT_EQ(allocated, 0) << "heap allocations while playing sounds";
  EXPECT_TRUE(manager.Channel(0)->playing);
}

// A comic whose one long step waits: it collects the shown panels on request.
class WaitingComic : public tempo::ComponentOf<WaitingComic, ComicBase> {
 public:
  std::string_view TypeName() const override { return "WaitingComic"; }
  void Awake() override {
    MakeComicClip();
    for (const auto& child : gameObject().children()) child->SetActive(true);
  }
  void Collect() { GetNowDisplayedObjects(); }
  std::size_t Collected() const { return DisplayedRect.size(); }

 protected:
  void StartClip() override { thisSceneTime = kLong; }
};

// Counting a step's time, reading the clicks and collecting the shown panels allocate nothing.
TEST(ComicFrames, AWaitingStepAndItsCollectionsAllocateNothing) {
  tempo::Engine engine;
  engine.RegisterScreen("Comic", [](tempo::Engine& e) {
    tempo::GameObject& root = e.CreateObject("Comic");
    root.AddComponent<WaitingComic>();
    for (int i = 0; i < 12; ++i)
      e.CreateObject("panel", &root).AddComponent<tempo::RectTransform>();
  });
  ASSERT_TRUE(engine.StartWithScreen("Comic"));
  auto& comic = *engine.roots().front()->GetComponent<WaitingComic>();
  GameOrganizer::gameMode = GameMode::Comic;
  comic.StartComic();
  comic.Collect();
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);

  AllocationCount count;
  for (int frame = 0; frame < 100; ++frame) {
    comic.Collect();
    engine.RunFrame(kFrame);
  }
  const long allocated = count.Stop();
  EXPECT_EQ(allocated, 0) << "heap allocations while a comic step waits";
  EXPECT_EQ(comic.Collected(), 12u);
  EXPECT_EQ(comic.ComicState(), 0);
  EXPECT_GT(comic.ElapsedTime(), 3.3f);
}

}  // namespace
