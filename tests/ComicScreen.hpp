#pragma once

// Comic screens built from screen files for the tests of the three comic scripts, with
// stand-ins for the screen controllers that write down what the comic asked of them, and the
// sound manager kept across screens as the game has it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "TempDir.hpp"
#include "app/App.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "game/GameComponents.hpp"
#include "game/comic/ComicBase.hpp"
#include "game/comic/ComicManagerTitle.hpp"
#include "game/comic/StoryComicHost.hpp"
#include "game/comic/TitleComicHost.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/flow/OverlayUI.hpp"
#include "game/flow/ScreenTransition.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/Image.hpp"

namespace comictest {

using coretest::kFrame;
using Events = std::vector<std::string>;
using Keys = std::vector<std::string>;

// What the comic asked for, in order: sounds, fades and hand-overs. One journal per test.
inline Events* journal = nullptr;

inline void Record(std::string event) {
  if (journal) journal->push_back(std::move(event));
}

// Where every panel of the screens below is laid out.
constexpr tempo::Vec2 kLaidOut{40, 25};

// The story screen's controller as far as the comic sees it: it starts the comic once before
// the first frame, fades its overlay and hands over as AdvManager does (refused while Fading),
// or refuses every hand-over when told to.
class StubAdvManager : public tempo::ComponentOf<StubAdvManager, StoryComicHost> {
 public:
  std::string_view TypeName() const override { return "StubAdvManager"; }
  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("OverlayUI", OverlayUI_);
    b.Ref("ComicCanvas", ComicCanvas);
    b.Field("refuse", refuse);
  }
  void Start() override {
    GameOrganizer::gameMode = GameMode::Comic;
    ComicCanvas->GetComponent<ComicBase>()->StartComic();
  }
  void FadeIn(float time, FadeMode fadeMode) override {
    Record("FadeIn " + std::to_string(static_cast<int>(time)) +
           (fadeMode == FadeMode::black ? " black" : " white"));
    OverlayUI_->FadeIn(time, fadeMode);
  }
  void SwitchToPlayMode() override {
    Record("SwitchToPlayMode");
    if (refuse || GameOrganizer::gameMode == GameMode::Fading) return;
    GameOrganizer::gameMode = GameMode::Fading;
    if (!nextScreen.empty()) ScreenTransition::SceneChange(*this, *OverlayUI_, nextScreen);
  }

  tempo::Required<OverlayUI> OverlayUI_;
  tempo::Required<tempo::GameObject> ComicCanvas;
  bool refuse = false;
  std::string nextScreen;  // left for after the hand-over, when set
};

// The title screen's controller: here the intro comic starts at once.
class StubTitleScene : public tempo::ComponentOf<StubTitleScene, TitleComicHost> {
 public:
  std::string_view TypeName() const override { return "StubTitleScene"; }
  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("ComicCanvas", ComicCanvas);
    b.Field("refuse", refuse);
  }
  void Start() override {
    GameOrganizer::gameMode = GameMode::Comic;
    ComicCanvas->GetComponent<ComicBase>()->StartComic();
  }
  void SwitchToAdvMode() override {
    Record("SwitchToAdvMode");
    if (!refuse && GameOrganizer::gameMode != GameMode::Fading)
      GameOrganizer::gameMode = GameMode::Fading;
  }

 private:
  tempo::Required<tempo::GameObject> ComicCanvas;
  bool refuse = false;
};

inline tempo::ComponentRegistry TestRegistry() {
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  registry.Register<StubAdvManager>("StubAdvManager");
  registry.Register<StubTitleScene>("StubTitleScene");
  return registry;
}

inline void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Every panel laid out at the same place and switched on, as a careless layout might leave it.
inline std::string PanelsJson(std::span<const std::string_view> keys) {
  std::string json;
  for (std::string_view key : keys) {
    if (!json.empty()) json += ",";
    json += R"({"name": ")" + std::string(key) + R"(", "active": true, "components": [
        {"type": "RectTransform", "anchoredPosition": [40, 25], "size": [400, 200]},
        {"type": "Image", "color": [1, 1, 1, 1]}]})";
  }
  return json;
}

// The comic under a canvas with the screen's overlay, and the controller on its own object.
inline std::string ScreenJson(std::string_view script, std::span<const std::string_view> keys,
                              bool title, bool refuse) {
  const std::string scriptFields = title ? R"(, "titleScene": "Controller")" : "";
  const std::string controller =
      title ? R"({"type": "StubTitleScene", "ComicCanvas": "Canvas/Comic")"
            : R"({"type": "StubAdvManager", "OverlayUI": "Canvas/OverlayUI",
                 "ComicCanvas": "Canvas/Comic")";
  return R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "RectTransform", "size": [1920, 1080]}],
     "children": [
      {"name": "Comic", "components": [{"type": "RectTransform", "size": [1920, 1080]},
          {"type": ")" +
         std::string(script) + "\"" + scriptFields + R"(}],
       "children": [)" +
         PanelsJson(keys) + R"(]},
      {"name": "OverlayUI", "components": [{"type": "OverlayUI",
          "Overlay": "Canvas/OverlayUI/Overlay"}],
       "children": [{"name": "Overlay", "components": [{"type": "RectTransform",
           "size": [1920, 1080]}, {"type": "Image", "color": [0, 0, 0, 1]}]}]}]},
    {"name": "Controller", "tag": "AdvManager", "components": [)" +
         controller + R"(, "refuse": )" + (refuse ? "true" : "false") + "}]}]}";
}

inline std::vector<SoundData> ComicSounds() {
  std::vector<SoundData> list;
  for (SoundClip clip :
       {SoundClip::TwinsSwing, SoundClip::Vm001_049, SoundClip::Vm001_050, SoundClip::Vm001_051,
        SoundClip::Vm001_052, SoundClip::Vm001_053, SoundClip::Vm001_054}) {
    auto audio = std::make_shared<tempo::AudioClip>();
    audio->name = std::string(SoundClipName(clip));
    audio->length = 3;
    list.push_back(
        {clip, clip == SoundClip::TwinsSwing ? SoundStyle::BGM : SoundStyle::VOICE, audio});
  }
  return list;
}

// One comic screen of a script, with the sound manager kept across screens as the game has it.
template <class Script>
class ComicScreen {
 public:
  explicit ComicScreen(bool refuse = false) {
    journal = &events;
    SoundManager::events.Add(subscriber,
                             [this](std::string_view event) { Record(std::string(event)); });
    engine.SetAudio(std::make_unique<tempo::HeadlessAudioDevice>());
    AddSoundManager();
    const bool title = std::is_same_v<Script, ComicManagerTitle>;
    Write(dir / "screens" / "Comic.json",
          ScreenJson(Script().TypeName(), Script::kClipNames, title, refuse));
    const tempo::Status error = library.LoadFolder(dir / "screens");
    EXPECT_TRUE(error.ok()) << error.error();
    library.RegisterWith(engine);
    EXPECT_TRUE(engine.StartWithScreen("Comic"));
    comic = engine.FindComponent<Script>();
    overlay = engine.FindComponent<OverlayUI>();
  }
  ~ComicScreen() { journal = nullptr; }

  void Frame(bool click = false) {
    if (click) engine.input().FeedPrimaryDown();
    engine.RunFrame(kFrame);
    if (click) engine.input().FeedPrimaryUp();
  }
  tempo::GameObject& PanelObject(std::string_view key) {
    return *comic->gameObject().FindChild(key);
  }
  tempo::Vec2 Position(std::string_view key) {
    return PanelObject(key).template GetComponent<tempo::RectTransform>()->anchoredPosition;
  }
  float Alpha(std::string_view key) {
    return PanelObject(key).template GetComponent<tempo::Image>()->color.a;
  }

  FreshGameState fresh;
  TempDir dir;
  tempo::ComponentRegistry registry = TestRegistry();
  tempo::ScreenLibrary library{registry};
  tempo::Engine engine;
  Events events;
  Script* comic = nullptr;
  OverlayUI* overlay = nullptr;

 private:
  tempo::Lifetime subscriber;  // last: the handler goes first

  void AddSoundManager() {
    tempo::GameObject& object = engine.CreateObject("SoundManager");
    object.SetActive(false);
    object.AddComponent<SoundManager>().soundDataList.soundDataList = ComicSounds();
    object.SetActive(true);
  }
};

}  // namespace comictest
