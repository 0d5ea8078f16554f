#pragma once

// The play screen of the built content in an engine of the test's own, as the headless runner
// would run it, but with the frames, the input and the controller within the test's reach: a
// rule that needs finer control than a script gives (an energy set exactly on a threshold, a
// call of ChangeCharacter, which only the option menu makes) is tested here.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "app/EventJournal.hpp"
#include "app/ObjectPath.hpp"
#include "app/StateDump.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "game/GameComponents.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/play/CharacterBase.hpp"
#include "game/play/PlayManager.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/Layout.hpp"

namespace playtest {

using coretest::kFrame;

// One play screen in the game state of a new process, with its settings file in `dataDir`
// (emptied first). `scene` is the character the screen brings up, as after a change of character
// and a reload; `settings` changes the record, which is saved before the screen starts. The
// player has seen the manual unless `settings` says otherwise, so that it does not open by
// itself over what a test clicks.
class PlayScreen {
 public:
  explicit PlayScreen(std::filesystem::path dataDir, PlayScene scene = PlayScene::Scene1,
                      const std::function<void(SaveData&)>& settings = {})
      : dataDir_(std::move(dataDir)) {
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    const tempo::Status loaded =
        library_.LoadFolder(std::filesystem::path(TEMPO_BUILD_CONTENT_DIR) / "screens");
    if (!loaded) loadError = loaded.error();
    engine.SetAudio(std::make_unique<tempo::HeadlessAudioDevice>());
    engine.display().ReportDisplaySize({1920, 1080});
    engine.display().ReportWindowSize({1280, 720});
    engine.SetDataDirectory(tempo::DataDirectory(dataDir_));
    journal_ = std::make_unique<tempo::EventJournal>(engine);
    library_.RegisterWith(engine);
    DataManager::Init(engine);
    DataManager::data->isViewManual = true;
    if (settings) settings(*DataManager::data);
    DataManager::Save(engine);
    GameOrganizer::playScene = scene;
    started = !loadError && engine.StartWithScreen("Play");
    Events();  // what the start wrote is not what a test asks about
  }
  ~PlayScreen() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }
  PlayScreen(const PlayScreen&) = delete;
  PlayScreen& operator=(const PlayScreen&) = delete;

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) host_.RunFrame();
  }
  // Whole frames of 1/30 s, as many as fit in `seconds` (rounded to the nearest frame).
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 30 + 0.5f)); }
  // Runs frames until `done` holds, at most `limit` of them; whether it came to hold.
  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) host_.RunFrame();
    return done();
  }

  // Input for the next frame, in view coordinates (0..1, y up).
  void Pointer(float x, float y) {
    pointer_ = {x, y};
    engine.input().FeedPointerView(pointer_);
  }
  void PointerBy(float dx, float dy) { Pointer(pointer_.x + dx, pointer_.y + dy); }
  // The pointer to the centre of the object at `path` (as a script names it) on the window.
  void PointerOver(std::string_view path) {
    const tempo::GameObject* object = Object(path);
    if (!object) return;
    const auto placement = tempo::WindowPlacementOf(engine, *object);
    if (!placement) return;
    engine.input().FeedPointerPixels(tempo::Centre(placement->pixels));
    pointer_ = engine.display().PixelsToView(tempo::Centre(placement->pixels));
  }
  tempo::GameObject* Object(std::string_view path) const {
    return tempo::FindObjectAtPath(engine, path).object;
  }
  void Press() { engine.input().FeedPrimaryDown(); }
  void Release() { engine.input().FeedPrimaryUp(); }
  // One frame of a held drag that moves the pointer by dx, dy.
  void DragFrame(float dx, float dy) {
    PointerBy(dx, dy);
    host_.RunFrame();
  }

  PlayManager& Manager() const { return *PlayManager::playManager; }
  CharacterBase& Character() const { return *Manager().NowCharacter(); }
  const std::string& Anim() const { return Character().NowAnimation(); }
  float Energy() const { return Manager().nowEngery; }
  float Speed() const { return Character().AnimationSpeed(); }

  // The state dump, with the events since the last dump or Events().
  tempo::Json Dump() { return tempo::DumpState(engine, journal_->Take()); }
  std::vector<std::string> Events() { return journal_->Take(); }

  // Past the fade-in: the mode is Playing and the character takes input.
  void RunIntoPlay() {
    RunUntil([] { return GameOrganizer::gameMode == GameMode::Playing; }, 60);
  }
  // Under auto-play, on to `animation` of the character shown (at most a minute of frames).
  bool AutoPlayTo(std::string_view animation) {
    RunIntoPlay();
    if (!Manager().isAutoPlaying()) Manager().SwitchAutoPlay();
    return RunUntil([&] { return Anim() == animation; }, 30 * 60);
  }

  std::optional<std::string> loadError;
  bool started = false;

 private:
  FreshGameState freshState_;
  tempo::ComponentRegistry registry_ = GameTypes();
  tempo::ScreenLibrary library_{registry_};
  std::filesystem::path dataDir_;

 public:
  tempo::Engine engine;

 private:
  tempo::HeadlessHost host_{engine, kFrame, TEMPO_BUILD_CONTENT_DIR};
  std::unique_ptr<tempo::EventJournal> journal_;
  tempo::Vec2 pointer_{0.5f, 0.5f};
};

}  // namespace playtest
