#pragma once

// A story screen of the built content in an engine of the test's own, as the headless runner
// would run it, with its comic within reach: a test or a benchmark can bring the comic to a
// step by clicks and start it over, which a script cannot do without reloading the screen.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "app/ObjectPath.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "game/GameComponents.hpp"
#include "game/comic/ComicManager.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace storytest {

// The story screen `screen` in the game state of a new process, with its settings file in
// `dataDir` (emptied first).
class StoryScreen {
 public:
  explicit StoryScreen(std::filesystem::path dataDir, const std::string& screen = "AdvE")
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
    library_.RegisterWith(engine);
    DataManager::Init(engine);
    started = !loadError && engine.StartWithScreen(screen);
    if (started) comic_ = Object("ComicCanvas")->GetComponent<ComicManager>();
    started = started && comic_;
  }
  ~StoryScreen() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }
  StoryScreen(const StoryScreen&) = delete;
  StoryScreen& operator=(const StoryScreen&) = delete;

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) host_.RunFrame();
  }
  // A frame in which the player presses and releases: the comic moves on by one step.
  void ClickFrame() {
    engine.input().FeedPrimaryDown();
    engine.input().FeedPrimaryUp();
    host_.RunFrame();
  }
  // The comic from its first step again (the screen stays), then on to `step` by clicks, one
  // a frame; whether it got there.
  bool RestartAtStep(int step) {
    comic_->StartComic();
    for (int i = 0; i < step; ++i) ClickFrame();
    return comic_->ComicState() == step;
  }

  const ComicManager& Comic() const { return *comic_; }
  tempo::GameObject* Object(std::string_view path) const {
    return tempo::FindObjectAtPath(engine, path).object;
  }
  tempo::RectTransform& Rect(std::string_view path) const {
    return *Object(path)->GetComponent<tempo::RectTransform>();
  }
  tempo::Image& Image(std::string_view path) const {
    return *Object(path)->GetComponent<tempo::Image>();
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
  tempo::HeadlessHost host_{engine, coretest::kFrame, TEMPO_BUILD_CONTENT_DIR};
  ComicManager* comic_ = nullptr;
};

}  // namespace storytest
