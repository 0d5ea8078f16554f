/*
 * Takes the story screen from its comic to the play screen. Awake prepares the overlay, Start runs
 * the comic, and the comic later calls SwitchToPlayMode, which uses the shared game mode to let
 * one hand-over through.
 */
#include "game/flow/AdvManager.hpp"

#include "game/comic/ComicBase.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/flow/ScreenTransition.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"

void AdvManager::Awake() {
  engine().SetTargetFrameRate(tempo::kFrameRate);
  ScreenTransition::Enter(*OverlayUI);
}

void AdvManager::Start() {
  // Set before StartComic, so code run inside it already sees Comic.
  GameOrganizer::gameMode = GameMode::Comic;
  if (ComicBase* script = ComicCanvas->GetComponent<ComicBase>()) script->StartComic();
}

void AdvManager::SwitchToPlayMode() {
  if (GameOrganizer::gameMode == GameMode::Fading) return;
  GameOrganizer::gameMode = GameMode::Fading;
  // The sound manager outlives the screen, so its fade runs on into the play screen.
  if (SoundManager* sound = SoundManager::soundManager.Get()) sound->BGMFade(0, 1.5f);
  SceneChange("Play");
}

void AdvManager::SceneChange(std::string sceneName) {
  ScreenTransition::SceneChange(*this, *OverlayUI, std::move(sceneName));
}
