#include "game/comic/ComicManagerTest.hpp"

#include "platform/ui/Canvas.hpp"

namespace {
// A scene leaves to the left and the next comes in from the right by the canvas's width.
constexpr float kSceneWidth = tempo::kReferenceCanvasSize.x;
}  // namespace

// Step 11 repeats the hand-over of step 10.
decltype(ComicManagerTest::kSteps) ComicManagerTest::kSteps =
    std::to_array<ComicManagerTest::Step>({
        {1.5f,
         [](ComicManagerTest& c) {
           Show(c.Rect(Clip::c1_1));
           c.FadeInFromBlack();
         }},
        {1.5f,
         [](ComicManagerTest& c) {
           c.SetAnchorPos(c.Rect(Clip::w1_1), 0, -30, true);
           Show(c.Rect(Clip::w1_1));
           c.MoveYBy(c.Rect(Clip::w1_1), 30, 1);
         }},
        {0.8f,
         [](ComicManagerTest& c) {
           c.SetAnchorPos(c.Rect(Clip::c1_2), 700, 0, true);
           Show(c.Rect(Clip::c1_2));
           c.MoveXBy(c.Rect(Clip::c1_1), -200, 0.3f);
           c.MoveXBy(c.Rect(Clip::w1_1), -200, 0.3f);
           c.MoveXBy(c.Rect(Clip::c1_2), -700, 0.3f);
         }},
        {2.0f, [](ComicManagerTest& c) { c.SlideIn(c.Rect(Clip::w1_2), 50, 0.5f); }},
        {0.8f, [](ComicManagerTest& c) { c.SlideTheSecondSceneIn(); }},
        {1.5f,
         [](ComicManagerTest& c) {
           c.SetActiveOffListedObjects();
           c.SlideIn(c.Rect(Clip::w2), -25, 0.5f);
         }},
        {1.5f, [](ComicManagerTest& c) { c.MoveTheSecondSceneAside(); }},
        {1.0f,
         [](ComicManagerTest& c) {
           c.GetNowDisplayedObjects();
           c.MoveCollectedXTo(-kSceneWidth, 0.3f);
           c.SlideIn(c.Rect(Clip::c3_1), kSceneWidth, 0.3f);
         }},
        {0.5f, [](ComicManagerTest& c) { c.BringTheTwoIn(); }},
        {1.5f, [](ComicManagerTest& c) { c.SlideIn(c.Rect(Clip::w3), -50, 0.3f); }},
        {1.0f, [](ComicManagerTest& c) { c.SwitchToPlayMode(); }, true},
        {std::nullopt, [](ComicManagerTest& c) { c.SwitchToPlayMode(); }, true},
    });

// Step 4: what is shown leaves to the left while the next scene comes in from the right.
void ComicManagerTest::SlideTheSecondSceneIn() {
  GetNowDisplayedObjects();
  MoveCollectedXTo(-kSceneWidth, 0.3f);
  SetAnchorPos(Rect(Clip::c2_1_bg), kSceneWidth, 0, true);
  SetAnchorPos(Rect(Clip::c2_1_tobin), kSceneWidth, 0, true);
  Show(Rect(Clip::c2_1_bg));
  Show(Rect(Clip::c2_1_tobin));
  MoveXBy(Rect(Clip::c2_1_bg), -kSceneWidth, 0.3f);
  MoveXBy(Rect(Clip::c2_1_tobin), -kSceneWidth, 0.3f);
}

// Step 6: the scene so far moves aside to x -320 and c2_2 comes in from x 900 to x 0.
void ComicManagerTest::MoveTheSecondSceneAside() {
  MoveXTo(Rect(Clip::c2_1_bg), -320, 0.1f);
  MoveXTo(Rect(Clip::c2_1_tobin), -320, 0.1f);
  MoveXTo(Rect(Clip::w2), -320, 0.1f);
  SetAnchorPos(Rect(Clip::c2_2), 900, 0, false);
  Show(Rect(Clip::c2_2));
  MoveXBy(Rect(Clip::c2_2), -900, 0.1f);
}

// Step 8: the two come in from either side and meet at x 0.
void ComicManagerTest::BringTheTwoIn() {
  SetActiveOffListedObjects();
  SetAnchorPos(Rect(Clip::c3_2_mirel), 600, 0, false);
  SetAnchorPos(Rect(Clip::c3_2_sabra), -600, 0, false);
  Show(Rect(Clip::c3_2_mirel));
  Show(Rect(Clip::c3_2_sabra));
  MoveXBy(Rect(Clip::c3_2_mirel), -600, 0.2f);
  MoveXBy(Rect(Clip::c3_2_sabra), 600, 0.2f);
}
