#include "game/GameComponents.hpp"

#include "game/comic/ComicManager.hpp"
#include "game/comic/ComicManagerTest.hpp"
#include "game/comic/ComicManagerTitle.hpp"
#include "game/display/AspectKeeper.hpp"
#include "game/display/AspectManager.hpp"
#include "game/flow/AdvManager.hpp"
#include "game/flow/DemoScreen.hpp"
#include "game/flow/GalleryScreen.hpp"
#include "game/flow/GameManager.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/flow/LanguageSelect.hpp"
#include "game/flow/OverlayUI.hpp"
#include "game/flow/TitleScene.hpp"
#include "game/menus/SceneSelectWindow.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/sound/SoundManager.hpp"

void RegisterGameComponents(tempo::ComponentRegistry& registry) {
  registry.Register<OverlayUI>("OverlayUI");
  registry.Register<DemoScreen>("DemoScreen");
  registry.Register<AspectManager>("AspectManager");
  registry.Register<AspectKeeper>("AspectKeeper");
  registry.Register<GalleryScreen>("GalleryScreen");
  registry.Register<SoundManager>("SoundManager");
  registry.Register<ComicManager>("ComicManager");
  registry.Register<ComicManagerTitle>("ComicManagerTitle");
  registry.Register<ComicManagerTest>("ComicManagerTest");
  // Before every other component of the boot screen, so that the settings are read first.
  registry.Register<LanguageSelect>("LanguageSelect", -1);
  registry.Register<TitleScene>("TitleScene");
  registry.Register<AdvManager>("AdvManager");
  registry.Register<GameManager>("GameManager");
  registry.Register<SceneSelectWindow>("SceneSelectWindow");
}

void ResetGameState() {
  GameOrganizer::gameMode = GameMode::Comic;
  GameOrganizer::playScene = PlayScene::Scene1;
  AspectManager::ResetStatics();
  DataManager::ResetStatics();
  SoundManager::ResetStatics();
}
