// The comic engine, through a script whose table a test sets: advance by click or time, and the
// panel operations.

#include "game/comic/ComicBase.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "game/GameComponents.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Image.hpp"

namespace {

using coretest::kFrame;

// ---------------------------------------------------------------------------------------------
// The engine, through a script whose table a test sets

class ProbeComic : public tempo::ComponentOf<ProbeComic, ComicBase> {
 public:
  std::string_view TypeName() const override { return "ProbeComic"; }

  // The length of this list is also the length of the story: StartClip ignores a step without an
  // entry.
  std::vector<float> times;  // thisSceneTime of each step
  std::function<void(ProbeComic&)> onStep;
  std::vector<int> started;

  using ComicBase::DisplayedRect;
  using ComicBase::FadeImageAlpha;
  using ComicBase::GetNowDisplayedObjects;
  using ComicBase::MoveXBy;
  using ComicBase::SetActiveOffListedObjects;
  using ComicBase::SetAnchorPos;
  using ComicBase::SetImageAlpha;

 protected:
  // A step outside the table returns before anything is written, so thisSceneTime keeps the last
  // value and "started" gets no entry. For a step inside it, the time is set before onStep runs,
  // so the callback sees the new step complete.
  void StartClip() override {
    if (comicState < 0 || comicState >= static_cast<int>(times.size())) return;
    thisSceneTime = times[static_cast<std::size_t>(comicState)];
    started.push_back(comicState);
    if (onStep) onStep(*this);
  }
};

// Neither coordinate is zero, so a panel that was left alone can be told from one that was moved
// to zero.
constexpr tempo::Vec2 kLaidOut{40, 25};

class ComicEngineTest : public ::testing::Test {
 protected:
  ComicEngineTest() {
    // The builder runs inside StartWithScreen below and sets comic, which is null until then. The
    // three panels are the root's children 0 to 2, the indices that Panel and ImageOf take.
    engine.RegisterScreen("Comic", [this](tempo::Engine& e) {
      auto& root = e.CreateObject("Comic");
      comic = &root.AddComponent<ProbeComic>();
      for (int i = 0; i < 3; ++i) {
        auto& child = e.CreateObject("panel" + std::to_string(i), &root);
        child.AddComponent<tempo::RectTransform>().anchoredPosition = kLaidOut;
        // Three different colour parts let a test see that a fade changes the alpha and nothing
        // else.
        child.AddComponent<tempo::Image>().color = {0.2f, 0.4f, 0.6f, 1};
      }
    });
    // A constructor cannot use the ASSERT macros, because they return from the function.
    EXPECT_TRUE(engine.StartWithScreen("Comic"));
  }

  // A test may call this again on the same comic to begin at step 0 with a new table. An onStep
  // that should see step 0 has to be set before the call.
  void Start(std::vector<float> times) {
    comic->times = std::move(times);
    GameOrganizer::gameMode = GameMode::Comic;
    comic->StartComic();
  }
  // The press is fed before the frame and the release after it, so the next call with a click
  // counts as a new press.
  void Frame(bool click = false) {
    if (click) engine.input().FeedPrimaryDown();
    engine.RunFrame(kFrame);
    if (click) engine.input().FeedPrimaryUp();
  }
  ComicBase::Panel Panel(std::size_t i) {
    return tempo::HandleTo(comic->gameObject().Child(i)->GetComponent<tempo::RectTransform>());
  }
  tempo::Image& ImageOf(std::size_t i) {
    return *comic->gameObject().Child(i)->GetComponent<tempo::Image>();
  }

  FreshGameState fresh;
  tempo::Engine engine;
  ProbeComic* comic = nullptr;
};

TEST_F(ComicEngineTest, NothingAdvancesBeforeTheGameIsInComic) {
  // Start would switch the mode to Comic, so this test sets the table and calls StartComic itself.
  comic->times = {1.5f, 1.5f};
  GameOrganizer::gameMode = GameMode::Fading;
  comic->StartComic();
  for (GameMode mode : {GameMode::Fading, GameMode::Playing, GameMode::Finish}) {
    GameOrganizer::gameMode = mode;
    Frame(true);
    // With the click's frame this makes 61 frames, about 2 s and more than the 1.5 s of the step.
    // Both the click and the time would have moved the comic on if the mode allowed it.
    coretest::RunFrames(engine, 60);
  }
  EXPECT_EQ(comic->ComicState(), 0);
  EXPECT_EQ(comic->ElapsedTime(), 0);
  GameOrganizer::gameMode = GameMode::Comic;
  Frame(true);
  EXPECT_EQ(comic->ComicState(), 1);
  EXPECT_EQ(comic->started, (std::vector<int>{0, 1}));
}

TEST_F(ComicEngineTest, AStepEndsOnTheFirstFramePastItsTimeNotAtIt) {
  // A frame is a thirtieth of a second. After 45 frames 1.5 s have been counted, which is equal
  // and not yet past, so the step ends in frame 46. A time of zero or less is already passed in
  // the first frame.
  const struct {
    float time;
    int endsInFrame;
  } cases[] = {{1.5f, 46}, {0.5f, 16}, {15, 451}, {kFrame, 2},
               {0, 1},     {-1, 1}};  // step 0 counts from the frame of StartComic's call on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    Start({c.time, 100});
    int frames = 0;
    // The limit ends the loop when a step never finishes; the longest case needs 451 frames.
    while (comic->ComicState() == 0 && frames < 1000) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.endsInFrame);
  }
}

TEST_F(ComicEngineTest, AClickLandsTheStepsMovesAndFadesAndStartsTheNextStepAtOnce) {
  bool moveCompleted = false;
  comic->onStep = [&](ProbeComic& c) {
    // Step 1 must start no moves of its own, or the count of running tweens below could not show
    // that those of step 0 have ended.
    if (c.ComicState() != 0) return;
    c.MoveXBy(Panel(0), 200, 1);
    c.FadeImageAlpha(Panel(1), 0, 1);
    c.engine().tweens().Play(c,
                             Panel(2)->MoveYBy(-50, 1).OnComplete([&] { moveCompleted = true; }));
  };
  Start({10, 10});
  coretest::RunFrames(engine, 5);
  // Five frames are a sixth of the one-second move, so the end position seen after the click comes
  // from the click and not from the time.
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

TEST_F(ComicEngineTest, AClickInTheFrameTheTimeRunsOutAdvancesOnce) {
  Start({0.5f, 2, 5});
  coretest::RunFrames(engine, 15);  // 0.5 s counted: not yet past
  ASSERT_EQ(comic->ComicState(), 0);
  // This is the sixteenth frame, in which 0.5 s would be passed anyway. If the click and the time
  // both counted, the comic would be at step 2.
  Frame(true);
  EXPECT_EQ(comic->ComicState(), 1);
  EXPECT_FLOAT_EQ(comic->ElapsedTime(), kFrame);
  coretest::RunFrames(engine, 59);  // the new step's time, 2 s, is what the check now compares
  EXPECT_EQ(comic->ComicState(), 1);
  // The click's frame and the 59 after it add up to exactly 2 s, so this one is the first past the
  // step's time.
  Frame();
  EXPECT_EQ(comic->ComicState(), 2);
}

TEST_F(ComicEngineTest, AStepShorterThanTheFrameThatAClickBeganIsPassedOverInThatFrame) {
  // The click starts step 1, and the same frame's thirtieth of a second counts into it. That is
  // more than 0.01 s, so step 2 starts before the frame ends.
  Start({5, 0.01f, 5});
  Frame(true);
  EXPECT_EQ(comic->ComicState(), 2);
  EXPECT_EQ(comic->started, (std::vector<int>{0, 1, 2}));
}

TEST_F(ComicEngineTest, PastTheTableOnlyTheStepNumberCountsUp) {
  Start({0.1f});
  // Five clicks lead to step 5 although the table has one entry; StartClip returns early for steps
  // 1 to 5.
  for (int i = 0; i < 5; ++i) Frame(true);
  EXPECT_EQ(comic->ComicState(), 5);
  EXPECT_EQ(comic->started, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(comic->ThisSceneTime(), 0.1f) << "kept from the last step that set it";
}

TEST_F(ComicEngineTest, SetAnchorPosPlacesByADistanceOrAtCoordinatesButNeverAtZero) {
  // For coordinates, a zero means that the axis keeps its place: (0, 200) gives (40, 200) and (7,
  // 0) gives (7, 25). For a distance, both parts are added: (10, -5) gives (50, 20).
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
    // The panel goes back to its place for each case, since the moves would otherwise add up.
    Panel(0)->anchoredPosition = kLaidOut;
    comic->SetAnchorPos(Panel(0), c.x, c.y, c.isRelative);
    EXPECT_EQ(Panel(0)->anchoredPosition, c.expected);
  }
}

TEST_F(ComicEngineTest, AlphasAndFadesActOnThePanelsImageAndSkipAPanelWithout) {
  comic->SetImageAlpha(Panel(0), 0.25f);
  EXPECT_EQ(ImageOf(0).color, (tempo::Color{0.2f, 0.4f, 0.6f, 0.25f}));
  comic->FadeImageAlpha(Panel(0), 1, 0.5f);
  EXPECT_EQ(engine.tweens().RunningCount(), 1u);
  // Fifteen frames are exactly the half second of the fade, and the tween reaches its end in the
  // last of them. The count of zero at the end of the test therefore speaks for the panel without
  // an image alone.
  coretest::RunFrames(engine, 15);
  EXPECT_FLOAT_EQ(ImageOf(0).color.a, 1);

  auto& bare = engine.CreateObject("bare", &comic->gameObject());
  const ComicBase::Panel plain = tempo::HandleTo(&bare.AddComponent<tempo::RectTransform>());
  comic->FadeImageAlpha(plain, 0, 1);
  comic->SetImageAlpha(plain, 0);
  EXPECT_EQ(engine.tweens().RunningCount(), 0u);
}

TEST_F(ComicEngineTest, CollectingTakesTheDirectChildrenWhoseOwnSwitchIsOnInPlace) {
  tempo::GameObject& root = comic->gameObject();
  // The grandchild has a RectTransform like the panels, so only its depth and its parent's switch
  // set it apart from them.
  auto& grandchild = engine.CreateObject("deeper", root.Child(1));
  grandchild.AddComponent<tempo::RectTransform>();
  root.Child(1)->SetActive(false);
  root.SetActive(false);  // the root's own switch plays no part
  comic->GetNowDisplayedObjects();
  ASSERT_EQ(comic->DisplayedRect.size(), 2u);
  EXPECT_EQ(comic->DisplayedRect[0].Get(), Panel(0).Get());
  EXPECT_EQ(comic->DisplayedRect[1].Get(), Panel(2).Get());
  // The second collection is smaller than this one and fits the same storage, so an unchanged
  // address shows that the list was refilled and not replaced.
  const auto* storage = comic->DisplayedRect.data();

  comic->SetActiveOffListedObjects();
  EXPECT_FALSE(root.Child(0)->activeSelf());
  EXPECT_FALSE(root.Child(2)->activeSelf());
  EXPECT_EQ(comic->DisplayedRect.size(), 2u) << "the list stays filled until the next collection";

  // Panels 0 and 2 were just switched off and panel 1 comes on, so the next collection must hold
  // panel 1 alone, with nothing left from the first.
  root.Child(1)->SetActive(true);
  comic->GetNowDisplayedObjects();
  ASSERT_EQ(comic->DisplayedRect.size(), 1u);
  EXPECT_EQ(comic->DisplayedRect[0].Get(), Panel(1).Get());
  EXPECT_EQ(comic->DisplayedRect.data(), storage) << "refilled in place";
}

}  // namespace
