#include "game/comic/ComicManager.hpp"

#include "game/sound/SoundClip.hpp"

// Step 4's offset is upward and its move sideways: w2 ends 15 right of and 15 above its place.
// Step 12 is reached only when the hand-over of step 11 was refused.
decltype(ComicManager::kSteps) ComicManager::kSteps = std::to_array<ComicManager::Step>({
    {1.5f,
     [](ComicManager& c) {
       PlaySound(SoundClip::TwinsSwing);
       Show(c.Rect(Clip::bg));
       c.FadeInFromBlack();
     }},
    {0.5f, [](ComicManager& c) { c.SlideIn(c.Rect(Clip::c1_2), 999, 0.5f); }},
    {15.0f,
     [](ComicManager& c) { c.SayWords(SoundClip::Vm001_049, Clip::w1, 15); }},
    {0.5f, [](ComicManager& c) { c.SlideIn(c.Rect(Clip::c1_1), -1225, 0.5f); }},
    {10.0f,
     [](ComicManager& c) {
       PlaySound(SoundClip::Vm001_050);
       Hide(c.Rect(Clip::w1));
       c.SetAnchorPos(c.Rect(Clip::w2), 0, 15, true);
       Show(c.Rect(Clip::w2));
       c.MoveXBy(c.Rect(Clip::w2), 15, 1);
     }},
    {0.5f, [](ComicManager& c) { c.FadeOutCollectedFadeIn(Clip::s_1); }},
    {14.0f,
     [](ComicManager& c) {
       c.SetActiveOffListedObjects();
       c.SayWords(SoundClip::Vm001_051, Clip::w3, 30);
     }},
    {10.0f,
     [](ComicManager& c) { c.SayWords(SoundClip::Vm001_052, Clip::w4, -30); }},
    {0.5f, [](ComicManager& c) { c.FadeOutCollectedFadeIn(Clip::s_2); }},
    {10.0f,
     [](ComicManager& c) {
       c.SetActiveOffListedObjects();
       c.SayWords(SoundClip::Vm001_053, Clip::w5, 15);
     }},
    {12.0f, [](ComicManager& c) { c.FloatTheHeartIn(); }},
    {1.0f,
     [](ComicManager& c) {
       StopVoice();
       c.SwitchToPlayMode();
     },
     true},
    {std::nullopt, [](ComicManager& c) { c.SwitchToPlayMode(); }, true},
});

// A voice, and its words sliding in from `from` along x over a second.
void ComicManager::SayWords(SoundClip voice, Clip words, float from) {
  PlaySound(voice);
  SlideIn(Rect(words), from, 1);
}

// Steps 5 and 8: what is shown fades away while the incoming panel fades in over it.
void ComicManager::FadeOutCollectedFadeIn(Clip incoming) {
  GetNowDisplayedObjects();
  FadeCollected(0, 0.5f);
  SetImageAlpha(Rect(incoming), 0);
  Show(Rect(incoming));
  FadeImageAlpha(Rect(incoming), 1, 0.5f);
}

// Step 10: the last words slide in, and the heart floats in from lower left and fades out once
// it has arrived.
void ComicManager::FloatTheHeartIn() {
  SayWords(SoundClip::Vm001_054, Clip::w6, -15);
  const Panel heart = Rect(Clip::heart);
  SetAnchorPos(heart, -50, -30, true);
  SetImageAlpha(heart, 0);
  Show(heart);
  FadeImageAlpha(heart, 1, 1);
  MoveXBy(heart, 50, 1.5f);
  // The move belongs to this comic, so its completion never outlives it.
  MoveYBy(heart, 30, 1.5f, [this, heart] { FadeImageAlpha(heart, 0, 1.3f); });
}
