/*
 * Takes the title screen from its fade-in through the first click to the intro comic and on to the
 * story screen, each stage a sequence played on this component. The shared gameMode links the
 * stages: Enter leaves it at Fading, the last step of StartIntro sets Comic, and SwitchToAdvMode
 * sets Fading again before it asks for the load.
 */
#include "game/flow/TitleScene.hpp"

#include "game/comic/ComicBase.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/flow/LanguageSelect.hpp"
#include "game/flow/ScreenTransition.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"

void TitleScene::Awake() {
  ScreenTransition::Enter(*OverlayUI);
}

void TitleScene::Start() {
  tempo::Sequence sequence;
  sequence.AppendCallback([this] { OverlayUI->FadeIn(1, FadeMode::black); })
      .AppendInterval(1)
      .AppendCallback([] {
        if (SoundManager* sound = SoundManager::soundManager.Get())
          sound->PlaySound(SoundClip::Vm001_060);
      });
  engine().tweens().Play(*this, std::move(sequence));
}

// In every mode: a click during the screen's own fade-in already starts the intro.
void TitleScene::Update() {
  if (engine().input().PrimaryWentDown()) StartIntro();
}

void TitleScene::StartIntro() {
  // Update calls this on every click, and a later one must not replay the fade or restart the
  // comic.
  if (isStarted) return;
  isStarted = true;
  tempo::Sequence sequence;
  sequence.Append(Clear_White->FadeAlphaTo(0, 1))
      .Join(Title->FadeAlphaTo(0, 1))
      .AppendCallback([this] {
        // SwitchToAdvMode refuses while the mode is Fading, so this must come before the comic
        // starts.
        GameOrganizer::gameMode = GameMode::Comic;
        if (ComicBase* script = ComicCanvas->GetComponent<ComicBase>()) script->StartComic();
      });
  engine().tweens().Play(*this, std::move(sequence));
}

void TitleScene::SwitchToAdvMode() {
  if (GameOrganizer::gameMode == GameMode::Fading) return;
  GameOrganizer::gameMode = GameMode::Fading;
  // With E stored, this loads AdvE.
  SceneChange(advScene + LanguageSelect::StoredLanguage());
}

void TitleScene::SceneChange(std::string sceneName) {
  ScreenTransition::SceneChange(*this, *OverlayUI, std::move(sceneName));
}
