#include "game/GameComponents.hpp"

#include "game/AspectKeeper.hpp"
#include "game/AspectManager.hpp"
#include "game/DataManager.hpp"
#include "game/DemoScreen.hpp"
#include "game/GalleryScreen.hpp"
#include "game/GameOrganizer.hpp"
#include "game/OverlayUI.hpp"
#include "game/sound/SoundManager.hpp"
#include "game/sound/VolumeRates.hpp"

void RegisterGameComponents(tempo::ComponentRegistry& registry) {
  registry.Register<OverlayUI>("OverlayUI");
  registry.Register<DemoScreen>("DemoScreen");
  registry.Register<AspectManager>("AspectManager");
  registry.Register<AspectKeeper>("AspectKeeper");
  registry.Register<GalleryScreen>("GalleryScreen");
  registry.Register<SoundManager>("SoundManager");
}

void ResetGameState() {
  GameOrganizer::gameMode = GameMode::Comic;
  GameOrganizer::playScene = PlayScene::Scene1;
  AspectManager::ResetStatics();
  DataManager::ResetStatics();
  SoundManager::ResetStatics();
  ResetVolumeRates();
}
