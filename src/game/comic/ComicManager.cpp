#include "game/comic/ComicManager.hpp"

#include "game/sound/SoundClip.hpp"

const std::array<ComicManager::Step, 13> ComicManager::kSteps{{
    {1.5f, &ComicManager::Step0},
    {0.5f, &ComicManager::Step1},
    {15.0f, &ComicManager::Step2},
    {0.5f, &ComicManager::Step3},
    {10.0f, &ComicManager::Step4},
    {0.5f, &ComicManager::Step5},
    {14.0f, &ComicManager::Step6},
    {10.0f, &ComicManager::Step7},
    {0.5f, &ComicManager::Step8},
    {10.0f, &ComicManager::Step9},
    {12.0f, &ComicManager::Step10},
    {1.0f, &ComicManager::Step11, true},
    {std::nullopt, &ComicManager::Step12, true},
}};

// The controller is looked up once; without it the steps that call it do nothing.
void ComicManager::Awake() {
  MakeComicClip();
  advManager = StoryComicHost::FindAdvManager(engine());
}

void ComicManager::StartClip() {
  static_assert(kSteps.size() == maxComicPage + 1, "one step for each page up to the last");
  RunStep(*this, kSteps);
}

// Steps 5 and 8: what is shown fades away while the incoming panel fades in over it.
void ComicManager::FadeOutCollectedFadeIn(Clip incoming) {
  GetNowDisplayedObjects();
  FadeCollected(0, 0.5f);
  SetImageAlpha(Rect(incoming), 0);
  Show(Rect(incoming));
  FadeImageAlpha(Rect(incoming), 1, 0.5f);
}

void ComicManager::Step0() {
  PlaySound(SoundClip::TwinsSwing);
  Show(Rect(Clip::bg));
  if (advManager) advManager->FadeIn(1, FadeMode::black);
}

void ComicManager::Step1() {
  SetAnchorPos(Rect(Clip::c1_2), 999, 0, true);
  Show(Rect(Clip::c1_2));
  MoveXBy(Rect(Clip::c1_2), -999, 0.5f);
}

void ComicManager::Step2() {
  PlaySound(SoundClip::Vm001_049);
  SetAnchorPos(Rect(Clip::w1), 15, 0, true);
  Show(Rect(Clip::w1));
  MoveXBy(Rect(Clip::w1), -15, 1);
}

void ComicManager::Step3() {
  SetAnchorPos(Rect(Clip::c1_1), -1225, 0, true);
  Show(Rect(Clip::c1_1));
  MoveXBy(Rect(Clip::c1_1), 1225, 0.5f);
}

// The offset is upward and the move sideways: w2 ends 15 right of and 15 above its place.
void ComicManager::Step4() {
  PlaySound(SoundClip::Vm001_050);
  Hide(Rect(Clip::w1));
  SetAnchorPos(Rect(Clip::w2), 0, 15, true);
  Show(Rect(Clip::w2));
  MoveXBy(Rect(Clip::w2), 15, 1);
}

void ComicManager::Step5() {
  FadeOutCollectedFadeIn(Clip::s_1);
}

void ComicManager::Step6() {
  SetActiveOffListedObjects();
  PlaySound(SoundClip::Vm001_051);
  SetAnchorPos(Rect(Clip::w3), 30, 0, true);
  Show(Rect(Clip::w3));
  MoveXBy(Rect(Clip::w3), -30, 1);
}

void ComicManager::Step7() {
  PlaySound(SoundClip::Vm001_052);
  SetAnchorPos(Rect(Clip::w4), -30, 0, true);
  Show(Rect(Clip::w4));
  MoveXBy(Rect(Clip::w4), 30, 1);
}

void ComicManager::Step8() {
  FadeOutCollectedFadeIn(Clip::s_2);
}

void ComicManager::Step9() {
  SetActiveOffListedObjects();
  PlaySound(SoundClip::Vm001_053);
  SetAnchorPos(Rect(Clip::w5), 15, 0, true);
  Show(Rect(Clip::w5));
  MoveXBy(Rect(Clip::w5), -15, 1);
}

// The heart floats in from lower left, and fades out once it has arrived.
void ComicManager::Step10() {
  PlaySound(SoundClip::Vm001_054);
  SetAnchorPos(Rect(Clip::w6), -15, 0, true);
  Show(Rect(Clip::w6));
  MoveXBy(Rect(Clip::w6), 15, 1);
  const Panel heart = Rect(Clip::heart);
  SetAnchorPos(heart, -50, -30, true);
  SetImageAlpha(heart, 0);
  Show(heart);
  FadeImageAlpha(heart, 1, 1);
  MoveXBy(heart, 50, 1.5f);
  // The move belongs to this comic, so its completion never outlives it.
  MoveYBy(heart, 30, 1.5f, [this, heart] { FadeImageAlpha(heart, 0, 1.3f); });
}

void ComicManager::Step11() {
  StopVoice();
  if (advManager) advManager->SwitchToPlayMode();
}

// Reached only when the hand-over of step 11 was refused.
void ComicManager::Step12() {
  if (advManager) advManager->SwitchToPlayMode();
}
