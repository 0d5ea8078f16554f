#include "game/comic/ComicManagerTest.hpp"

#include "platform/ui/Canvas.hpp"

namespace {
// A scene leaves to the left and the next comes in from the right by the canvas's width.
constexpr float kSceneWidth = tempo::kReferenceCanvasSize.x;
}  // namespace

// Step 11 repeats the hand-over of step 10.
const std::array<ComicManagerTest::Step, 12> ComicManagerTest::kSteps{{
    {1.5f, &ComicManagerTest::Step0},
    {1.5f, &ComicManagerTest::Step1},
    {0.8f, &ComicManagerTest::Step2},
    {2.0f, &ComicManagerTest::Step3},
    {0.8f, &ComicManagerTest::Step4},
    {1.5f, &ComicManagerTest::Step5},
    {1.5f, &ComicManagerTest::Step6},
    {1.0f, &ComicManagerTest::Step7},
    {0.5f, &ComicManagerTest::Step8},
    {1.5f, &ComicManagerTest::Step9},
    {1.0f, &ComicManagerTest::HandOver, true},
    {std::nullopt, &ComicManagerTest::HandOver, true},
}};

// The controller is looked up once; without it the steps that call it do nothing.
void ComicManagerTest::Awake() {
  MakeComicClip();
  advManager = StoryComicHost::FindAdvManager(engine());
}

void ComicManagerTest::StartClip() {
  static_assert(kSteps.size() == maxComicPage + 1, "one step for each page up to the last");
  RunStep(*this, kSteps);
}

// Offset by `from`, shown, and moved back to where it stood.
void ComicManagerTest::SlideIn(Clip clip, float from, float duration) {
  SetAnchorPos(Rect(clip), from, 0, true);
  Show(Rect(clip));
  MoveXBy(Rect(clip), -from, duration);
}

void ComicManagerTest::Step0() {
  Show(Rect(Clip::c1_1));
  if (advManager) advManager->FadeIn(1, FadeMode::black);
}

void ComicManagerTest::Step1() {
  SetAnchorPos(Rect(Clip::w1_1), 0, -30, true);
  Show(Rect(Clip::w1_1));
  MoveYBy(Rect(Clip::w1_1), 30, 1);
}

void ComicManagerTest::Step2() {
  SetAnchorPos(Rect(Clip::c1_2), 700, 0, true);
  Show(Rect(Clip::c1_2));
  MoveXBy(Rect(Clip::c1_1), -200, 0.3f);
  MoveXBy(Rect(Clip::w1_1), -200, 0.3f);
  MoveXBy(Rect(Clip::c1_2), -700, 0.3f);
}

void ComicManagerTest::Step3() {
  SlideIn(Clip::w1_2, 50, 0.5f);
}

// What is shown leaves to the left while the next scene comes in from the right.
void ComicManagerTest::Step4() {
  GetNowDisplayedObjects();
  MoveCollectedXTo(-kSceneWidth, 0.3f);
  SetAnchorPos(Rect(Clip::c2_1_bg), kSceneWidth, 0, true);
  SetAnchorPos(Rect(Clip::c2_1_tobin), kSceneWidth, 0, true);
  Show(Rect(Clip::c2_1_bg));
  Show(Rect(Clip::c2_1_tobin));
  MoveXBy(Rect(Clip::c2_1_bg), -kSceneWidth, 0.3f);
  MoveXBy(Rect(Clip::c2_1_tobin), -kSceneWidth, 0.3f);
}

void ComicManagerTest::Step5() {
  SetActiveOffListedObjects();
  SlideIn(Clip::w2, -25, 0.5f);
}

// The scene so far moves aside to x -320 and c2_2 comes in from x 900 to x 0.
void ComicManagerTest::Step6() {
  MoveXTo(Rect(Clip::c2_1_bg), -320, 0.1f);
  MoveXTo(Rect(Clip::c2_1_tobin), -320, 0.1f);
  MoveXTo(Rect(Clip::w2), -320, 0.1f);
  SetAnchorPos(Rect(Clip::c2_2), 900, 0, false);
  Show(Rect(Clip::c2_2));
  MoveXBy(Rect(Clip::c2_2), -900, 0.1f);
}

void ComicManagerTest::Step7() {
  GetNowDisplayedObjects();
  MoveCollectedXTo(-kSceneWidth, 0.3f);
  SlideIn(Clip::c3_1, kSceneWidth, 0.3f);
}

// The two come in from either side and meet at x 0.
void ComicManagerTest::Step8() {
  SetActiveOffListedObjects();
  SetAnchorPos(Rect(Clip::c3_2_mirel), 600, 0, false);
  SetAnchorPos(Rect(Clip::c3_2_sabra), -600, 0, false);
  Show(Rect(Clip::c3_2_mirel));
  Show(Rect(Clip::c3_2_sabra));
  MoveXBy(Rect(Clip::c3_2_mirel), -600, 0.2f);
  MoveXBy(Rect(Clip::c3_2_sabra), 600, 0.2f);
}

void ComicManagerTest::Step9() {
  SlideIn(Clip::w3, -50, 0.3f);
}

void ComicManagerTest::HandOver() {
  if (advManager) advManager->SwitchToPlayMode();
}
