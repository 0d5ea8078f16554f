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
  engine().SetTargetFrameRate(30);
  SetSingleton();
  ScreenTransition::Enter(*OverlayUI);
}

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
  DataManager::data->isViewManual = true;
  DataManager::Save(engine());
  if (ManualWindow* manual = ManualWindow::manualWindow.Get()) manual->Open();
}

void PlayManager::PlayingModeAction() {
  if (GameOrganizer::gameMode == GameMode::Playing) UpdateEngeryMeter();
}

void PlayManager::UpdateEngeryMeter() {
  if (tempo::Slider* meter = EnegryMeter.Get()) meter->SetValue(nowEngery);
}

void PlayManager::SetEnergyZero() {
  nowEngery = 0;
  if (tempo::Slider* meter = EnegryMeter.Get()) meter->SetValue(0);
  isFinishable = false;
  if (FinishButton* button = finishButton.Get()) button->SetInteractive(false);
}

void PlayManager::GainEnergy(float value) {
  nowEngery += value;
  if (tempo::Slider* meter = EnegryMeter.Get()) meter->SetValue(nowEngery);
}

void PlayManager::SwitchAutoPlay() {
  if (AutoPlayButton* button = autoPlayButton.Get()) button->OnPush();
}

bool PlayManager::isAutoPlaying() const {
  const AutoPlayButton* button = autoPlayButton.Get();
  return button && button->IsPushed();
}

CharacterBase* PlayManager::GetNowCharacter() const {
  const tempo::GameObject* container = CharacterCanvas.Get();
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    if (!child->activeSelf()) continue;
    // Asked several times a frame; the lookup is kept while the same character is shown.
    CharacterBase* known = nowCharacter_.Get();
    if (known && &known->gameObject() == child.get()) return known;
    CharacterBase* found = child->GetComponent<CharacterBase>();
    nowCharacter_ = tempo::HandleTo(found);
    return found;
  }
  return nullptr;
}

PlayManager::Snapshot PlayManager::TakeSnapshot() const {
  Snapshot shot;
  if (const tempo::GameObject* container = CharacterCanvas.Get()) {
    const auto& children = container->children();
    for (std::size_t i = 0; i < children.size() && i < 3; ++i) {
      if (children[i]->activeSelf()) {
        shot.character = static_cast<int>(i);
        break;
      }
    }
  }
  if (const CharacterBase* character = GetNowCharacter()) {
    shot.nowAnim = character->NowAnimation();
    shot.animationSpeed = character->AnimationSpeed();
  }
  if (const tempo::Slider* meter = EnegryMeter.Get()) shot.gauge = meter->value();
  if (const FinishButton* button = finishButton.Get()) {
    shot.finishInteractable = button->IsInteractive();
    shot.finishSprite = button->ShownSpriteName();
  }
  if (const tempo::GameObject* hud = UICanvas.Get()) shot.hud = hud->activeSelf();
  if (const tempo::GameObject* ending = AfterCanvas.Get()) shot.ending = ending->activeSelf();
  return shot;
}

void PlayManager::PlayNextAnimation() {
  if (CharacterBase* character = GetNowCharacter()) character->PlayStart();
}

void PlayManager::ChangeCharacter(int n) {
  tempo::GameObject* container = CharacterCanvas.Get();
  if (!container) return;
  // Everything under the container goes dark, the subtitle copies with the characters.
  for (const auto& child : container->children()) child->SetActive(false);
  if (tempo::GameObject* chosen =
          n >= 0 ? container->Child(static_cast<std::size_t>(n)) : nullptr) {
    chosen->SetActive(true);
  }
  if (OptionWindow* menu = optionWindow.Get()) menu->Close();
  if (isAutoPlaying()) autoPlayButton->OnPush();
}

void PlayManager::Finishable() {
  isFinishable = true;
  if (FinishButton* button = finishButton.Get()) {
    button->SetInteractive(true);
    button->ChangeSprite(FinishState::Finishing);
  }
}

void PlayManager::Finish() {
  if (!isFinishable) return;
  CharacterBase* character = GetNowCharacter();
  if (!character || !character->Finish()) return;
  isFinishing = true;
  OptionWindow* menu = optionWindow.Get();
  if (menu) menu->AllWindowClose();
  if (FinishButton* button = finishButton.Get()) button->ChangeSprite(FinishState::Finished);
  if (AutoPlayButton* button = autoPlayButton.Get()) button->InactivateButton();
  if (menu) menu->SetInteractable(false);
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
  if (tempo::GameObject* hud = UICanvas.Get()) hud->SetActive(false);
  if (tempo::GameObject* ending = AfterCanvas.Get()) ending->SetActive(true);
  GameOrganizer::gameMode = GameMode::Finish;
  OverlayUI->FadeIn(2, FadeMode::white);
}

void PlayManager::RestartScene() {
  if (GameOrganizer::gameMode != GameMode::Finish) return;
  GameOrganizer::gameMode = GameMode::Fading;
  SceneChange("Play");
}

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
