/*
 * Runs a round of play from the first fade to the ending, mostly as timed sequences. StartPlayMode
 * resets the energy, shows the character and opens play; the character's charging then raises the
 * energy until Finishable unlocks Finish, which leads through SwitchToFinishMode to PutUpEnding.
 * GameOrganizer::gameMode is the shared state that tells which steps are allowed: the gauge
 * follows the energy in Playing, and RestartScene works only in Finish.
 */
#include "game/play/PlayManager.hpp"

#include "game/flow/GameOrganizer.hpp"
#include "game/flow/ScreenTransition.hpp"
#include "game/menus/ManualWindow.hpp"
#include "game/menus/OptionWindow.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/play/CharacterBase.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"

namespace {

void PlaySound(SoundClip clip) {
  if (SoundManager* sound = SoundManager::soundManager.Get()) sound->PlaySound(clip);
}

}  // namespace

void PlayManager::Awake() {
  engine().SetTargetFrameRate(tempo::kFrameRate);
  SetSingleton();
  ScreenTransition::Enter(*OverlayUI);
}

// The scene's number serves as the child index of its character. Play opens 1 second in, when the
// fade is over, and the manual may follow at 1.5 seconds; until then the mode is not Playing, so
// the gauge is not refreshed by Update.
void PlayManager::StartPlayMode() {
  SetEnergyZero();
  ChangeCharacter(static_cast<int>(GameOrganizer::playScene));
  tempo::Sequence sequence;
  sequence.AppendCallback([this] { OverlayUI->FadeIn(1, FadeMode::black); })
      .AppendInterval(1)
      .AppendCallback([] {
        GameOrganizer::gameMode = GameMode::Playing;
        PlaySound(SoundClip::SoSweet);
        if (SoundManager* sound = SoundManager::soundManager.Get()) sound->BGMFade(1, 0);
      })
      .AppendInterval(0.5f)
      .AppendCallback([this] { OpenManualOnFirstPlay(); });
  engine().tweens().Play(*this, std::move(sequence));
}

void PlayManager::OpenManualOnFirstPlay() {
  if (DataManager::data->isViewManual) return;
  // Marked and saved before the window is looked up, so the manual counts as seen even if there is
  // no window to open.
  DataManager::data->isViewManual = true;
  DataManager::Save(engine());
  if (ManualWindow* manual = ManualWindow::manualWindow.Get()) manual->Open();
}

void PlayManager::PlayingModeAction() {
  if (GameOrganizer::gameMode == GameMode::Playing) UpdateEngeryMeter();
}

void PlayManager::UpdateEngeryMeter() {
  EnegryMeter->SetValue(nowEngery);
}

// Closes the finish together with the energy: isFinishable is what Finish tests, and the button
// must agree with it. The button's picture is left as it is.
void PlayManager::SetEnergyZero() {
  nowEngery = 0;
  EnegryMeter->SetValue(0);
  isFinishable = false;
  finishButton->SetInteractive(false);
}

void PlayManager::GainEnergy(float value) {
  nowEngery += value;
  EnegryMeter->SetValue(nowEngery);
}

void PlayManager::SwitchAutoPlay() {
  autoPlayButton->OnPush();
}

bool PlayManager::isAutoPlaying() const {
  return autoPlayButton->IsPushed();
}

// The first child that is switched on decides. If it has no CharacterBase the answer is null, and
// later children are not tried.
CharacterBase* PlayManager::GetNowCharacter() const {
  for (const auto& child : CharacterCanvas->children()) {
    if (!child->activeSelf()) continue;
    // Asked several times a frame; the lookup is kept while the same character is shown.
    CharacterBase* known = nowCharacter_.Get();
    // The kept character counts only if it sits on the very object now shown, so a change of
    // character leads to a new lookup.
    if (known && &known->gameObject() == child.get()) return known;
    CharacterBase* found = child->GetComponent<CharacterBase>();
    nowCharacter_ = tempo::HandleTo(found);
    return found;
  }
  return nullptr;
}

PlayManager::Snapshot PlayManager::TakeSnapshot() const {
  Snapshot shot;
  const auto& children = CharacterCanvas->children();
  // Only the first three children are reported by index; if none of them is on, character stays
  // empty.
  for (std::size_t i = 0; i < children.size() && i < 3; ++i) {
    if (children[i]->activeSelf()) {
      shot.character = static_cast<int>(i);
      break;
    }
  }
  if (const CharacterBase* character = GetNowCharacter()) {
    shot.nowAnim = character->NowAnimation();
    shot.animationSpeed = character->AnimationSpeed();
  }
  shot.gauge = EnegryMeter->value();
  shot.finishInteractable = finishButton->IsInteractive();
  shot.finishSprite = finishButton->ShownSpriteName();
  shot.hud = UICanvas->activeSelf();
  shot.ending = AfterCanvas->activeSelf();
  return shot;
}

void PlayManager::PlayNextAnimation() {
  if (CharacterBase* character = GetNowCharacter()) character->PlayStart();
}

// Choosing the character already shown switches it off and on again. A negative n is caught before
// the cast, which would turn it into a huge index; when no child is found, the stage stays empty.
void PlayManager::ChangeCharacter(int n) {
  tempo::GameObject& container = *CharacterCanvas;
  // Everything under the container goes dark, the subtitle copies with the characters.
  for (const auto& child : container.children()) child->SetActive(false);
  if (tempo::GameObject* chosen = n >= 0 ? container.Child(static_cast<std::size_t>(n)) : nullptr)
    chosen->SetActive(true);
  optionWindow->Close();
  // The push is made only while auto-play is on, so that a new character starts with it off.
  if (isAutoPlaying()) autoPlayButton->OnPush();
}

void PlayManager::Finishable() {
  isFinishable = true;
  finishButton->SetInteractive(true);
  finishButton->ChangeSprite(FinishState::Finishing);
}

// The character has the last word: it can refuse, and then nothing here has changed yet. Once it
// accepts, the screen flashes at 2 and 3 seconds and the ending starts at 4.
void PlayManager::Finish() {
  if (!isFinishable) return;
  CharacterBase* character = GetNowCharacter();
  if (!character || !character->Finish()) return;
  isFinishing = true;
  optionWindow->AllWindowClose();
  finishButton->ChangeSprite(FinishState::Finished);
  autoPlayButton->InactivateButton();
  optionWindow->SetInteractable(false);
  // Kept now because the voice plays much later: 4 seconds to SwitchToFinishMode, then 4 more in
  // its sequence, about 8 in all.
  afterFinishVoice = character->GetAfterFinishVoice();
  tempo::Sequence sequence;
  sequence.AppendInterval(2)
      .AppendCallback([this] { FlashWhite(); })
      .AppendInterval(1)
      .AppendCallback([this] { FlashWhite(); })
      .AppendInterval(1)
      .AppendCallback([this] { SwitchToFinishMode(); });
  engine().tweens().Play(*this, std::move(sequence));
}

// Switched on and opaque white at once, then clearing over a second: the second call stops the
// first one's fade.
void PlayManager::FlashWhite() {
  OverlayUI->FadeOut(1, FadeMode::white);
  OverlayUI->FadeIn(1, FadeMode::white);
}

void PlayManager::SwitchToFinishMode() {
  // Lets the ending start only once, even if this is called again.
  if (isFinished) return;
  isFinished = true;
  GameOrganizer::gameMode = GameMode::Fading;
  tempo::Sequence sequence;
  sequence.AppendCallback([this] { OverlayUI->FadeOut(1, FadeMode::white); })
      .AppendInterval(2)
      .AppendCallback([this] { PutUpEnding(); })
      .AppendInterval(2)
      .AppendCallback([this] { PlaySound(afterFinishVoice); });
  engine().tweens().Play(*this, std::move(sequence));
}

void PlayManager::PutUpEnding() {
  UICanvas->SetActive(false);
  AfterCanvas->SetActive(true);
  // From here on RestartScene accepts a press.
  GameOrganizer::gameMode = GameMode::Finish;
  OverlayUI->FadeIn(2, FadeMode::white);
}

void PlayManager::RestartScene() {
  if (GameOrganizer::gameMode != GameMode::Finish) return;
  // Leaving Finish at once makes a second press fail the test above, so the screen change is
  // requested only once.
  GameOrganizer::gameMode = GameMode::Fading;
  SceneChange("Play");
}

// Unlike RestartScene, this works in whatever mode the game is in.
void PlayManager::RestartSceneSelectLanguage() {
  GameOrganizer::gameMode = GameMode::Fading;
  SceneChange("Play");
}

void PlayManager::SceneChange(std::string sceneName) {
  ScreenTransition::SceneChange(*this, *OverlayUI, std::move(sceneName));
}

void PlayManager::FadeIn(float time, FadeMode fadeMode) {
  OverlayUI->FadeIn(time, fadeMode);
}

void PlayManager::FadeOut(float time, FadeMode fadeMode) {
  OverlayUI->FadeOut(time, fadeMode);
}
