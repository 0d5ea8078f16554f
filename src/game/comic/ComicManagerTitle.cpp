#include "game/comic/ComicManagerTitle.hpp"

#include "game/sound/SoundClip.hpp"

// Steps 1, 3 and 5 are the same cut to black; step 8 repeats the hand-over of step 7.
const std::array<ComicManagerTitle::Step, 9> ComicManagerTitle::kSteps{{
    {1.0f, &ComicManagerTitle::Step0},
    {0.5f, &ComicManagerTitle::CutToBlack},
    {15.0f, &ComicManagerTitle::Step2},
    {0.5f, &ComicManagerTitle::CutToBlack},
    {15.0f, &ComicManagerTitle::Step4},
    {0.5f, &ComicManagerTitle::CutToBlack},
    {15.0f, &ComicManagerTitle::Step6},
    {1.0f, &ComicManagerTitle::HandOver, true},
    {std::nullopt, &ComicManagerTitle::HandOver, true},
}};

void ComicManagerTitle::Awake() {
  MakeComicClip();
}

void ComicManagerTitle::StartClip() {
  static_assert(kSteps.size() == maxComicPage + 1, "one step for each page up to the last");
  RunStep(*this, kSteps);
}

// The bars start 120 beyond their laid-out y and end at anchored y 0, whatever the layout said.
void ComicManagerTitle::Step0() {
  PlaySound(SoundClip::TwinsSwing);
  SetAnchorPos(Rect(Clip::cine_top), 0, 120, true);
  SetAnchorPos(Rect(Clip::cine_bottom), 0, -120, true);
  Show(Rect(Clip::cine_top));
  Show(Rect(Clip::cine_bottom));
  MoveYTo(Rect(Clip::cine_top), 0, 1);
  MoveYTo(Rect(Clip::cine_bottom), 0, 1);
}

// The black panel stays on from its first cut; between the pairs only its alpha changes.
void ComicManagerTitle::CutToBlack() {
  SetImageAlpha(Rect(Clip::black), 0);
  Show(Rect(Clip::black));
  FadeImageAlpha(Rect(Clip::black), 1, 0.5f);
}

void ComicManagerTitle::RevealPair(Clip bg, Clip words) {
  Show(Rect(bg));
  Show(Rect(words));
  FadeImageAlpha(Rect(Clip::black), 0, 0.5f);
}

void ComicManagerTitle::Step2() {
  RevealPair(Clip::bg1, Clip::w1);
}

void ComicManagerTitle::Step4() {
  Hide(Rect(Clip::bg1));
  Hide(Rect(Clip::w1));
  RevealPair(Clip::bg2, Clip::w2);
}

void ComicManagerTitle::Step6() {
  Hide(Rect(Clip::bg2));
  Hide(Rect(Clip::w2));
  RevealPair(Clip::bg3, Clip::w3);
}

void ComicManagerTitle::HandOver() {
  titleScene->SwitchToAdvMode();
}
