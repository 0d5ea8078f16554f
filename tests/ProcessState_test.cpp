// The game's process-wide state returns whole to that of a new process with one call, and a
// controller kept once gets its slot and its reset from SingleInstance alone.

#include "game/ProcessState.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "TempDir.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "game/SingleInstance.hpp"
#include "game/display/AspectManager.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"

namespace {

// A controller of a kind the game does not have: it says nothing about resets.
class NewController : public tempo::ComponentOf<NewController>,
                      public SingleInstance<NewController> {
 public:
  std::string_view TypeName() const override { return "NewController"; }
  static constexpr auto& newController = instance;
  void Awake() override { kept = SetSingleton(); }
  bool kept = false;
};

void TwoOfEach(tempo::Engine& engine) {
  for (int i = 0; i < 2; ++i) {
    engine.CreateObject("controller").AddComponent<NewController>();
    engine.CreateObject("aspect").AddComponent<AspectManager>();
    engine.CreateObject("sound").AddComponent<SoundManager>();
  }
}

TEST(ProcessState, OneResetPutsBackEveryPieceAndANewControllersSlotWithThem) {
  FreshGameState fresh;
  TempDir dir;
  tempo::Engine engine;
  engine.SetAudio(std::make_unique<tempo::HeadlessAudioDevice>());
  engine.SetDataDirectory(tempo::DataDirectory(dir.path()));
  engine.RegisterScreen("Two", TwoOfEach);
  DataManager::Init(engine);
  ASSERT_TRUE(engine.StartWithScreen("Two"));
  engine.RunFrame(coretest::kFrame);
  engine.input().FeedKeyDown(tempo::Key::F1);  // the next fixed window size
  engine.RunFrame(coretest::kFrame);
  ASSERT_NE(AspectManager::CurrentAspectType(), AspectType::Large);
  GameOrganizer::gameMode = GameMode::Playing;
  GameOrganizer::playScene = PlayScene::Scene3;

  // The first of each is kept; the second destroyed its own object.
  ASSERT_TRUE(NewController::newController);
  EXPECT_TRUE(NewController::newController->kept);
  int controllers = 0;
  for (const auto& root : engine.roots()) controllers += root->name() == "controller";
  EXPECT_EQ(controllers, 1);
  ASSERT_TRUE(AspectManager::aspectManager);
  ASSERT_TRUE(SoundManager::soundManager);
  EXPECT_TRUE(DataManager::data);
  EXPECT_TRUE(DataManager::KeepsFiles());

  ResetGameState();
  EXPECT_FALSE(NewController::newController);
  EXPECT_FALSE(AspectManager::aspectManager);
  EXPECT_FALSE(SoundManager::soundManager);
  EXPECT_EQ(AspectManager::CurrentAspectType(), AspectType::Large);
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Comic);
  EXPECT_EQ(GameOrganizer::playScene, PlayScene::Scene1);
  EXPECT_FALSE(DataManager::data);
  EXPECT_FALSE(DataManager::KeepsFiles()) << "the directory's lock is let go";
}

}  // namespace
