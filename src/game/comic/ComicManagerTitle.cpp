#include "game/comic/ComicManagerTitle.hpp"

#include "game/sound/SoundClip.hpp"

// Steps 1, 3 and 5 are the same cut to black; step 8 repeats the hand-over of step 7.
decltype(ComicManagerTitle::kSteps) ComicManagerTitle::kSteps =
    std::to_array<ComicManagerTitle::Step>({
        {1.0f, [](ComicManagerTitle& c) { c.SlideTheBarsIn(); }},
        {0.5f, [](ComicManagerTitle& c) { c.CutToBlack(); }},
        {15.0f, [](ComicManagerTitle& c) { c.RevealPair(Clip::bg1, Clip::w1); }},
        {0.5f, [](ComicManagerTitle& c) { c.CutToBlack(); }},
        {15.0f,
         [](ComicManagerTitle& c) { c.ReplacePair(Clip::bg1, Clip::w1, Clip::bg2, Clip::w2); }},
        {0.5f, [](ComicManagerTitle& c) { c.CutToBlack(); }},
        {15.0f,
         [](ComicManagerTitle& c) { c.ReplacePair(Clip::bg2, Clip::w2, Clip::bg3, Clip::w3); }},
        {1.0f, [](ComicManagerTitle& c) { c.SwitchToAdvMode(); }, true},
        {std::nullopt, [](ComicManagerTitle& c) { c.SwitchToAdvMode(); }, true},
    });

// Step 0: the bars start 120 beyond their laid-out y and end at anchored y 0, whatever the
// layout said.
void ComicManagerTitle::SlideTheBarsIn() {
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

void ComicManagerTitle::ReplacePair(Clip oldBg, Clip oldWords, Clip bg, Clip words) {
  Hide(Rect(oldBg));
  Hide(Rect(oldWords));
  RevealPair(bg, words);
}

void ComicManagerTitle::SwitchToAdvMode() {
  titleScene->SwitchToAdvMode();
}
