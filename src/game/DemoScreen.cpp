/*
 * Runs two plain coloured screens that lead to each other. The builder makes the canvas,
 * background and overlay, then hands the overlay and the next screen's name to a DemoScreen. That
 * component fades in, marks the game as playing, and leaves on a press, with
 * GameOrganizer::gameMode as the shared state that guards the exit.
 */
#include "game/DemoScreen.hpp"

#include "game/GameOrganizer.hpp"
#include "game/ScreenTransition.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

void DemoScreen::Awake() {
  engine().SetTargetFrameRate(30);
  ScreenTransition::Enter(*overlay);
}

// The callback keeps a handle and looks the overlay up when it runs, so an overlay gone by then is
// skipped.
void DemoScreen::Start() {
  tempo::Sequence sequence;
  sequence
      .AppendCallback([fade = overlay] {
        if (OverlayUI* o = fade.Get()) o->FadeIn(1, FadeMode::black);
      })
      .AppendInterval(1)
      .AppendCallback([] { GameOrganizer::gameMode = GameMode::Playing; });
  engine().tweens().Play(*this, std::move(sequence));
}

void DemoScreen::Update() {
  const tempo::Input& input = engine().input();
  if (input.PrimaryWentDown() || input.KeyWentDown(tempo::Key::Space) ||
      input.KeyWentDown(tempo::Key::Return)) {
    RequestLeave();
  }
}

void DemoScreen::RequestLeave() {
  if (GameOrganizer::gameMode == GameMode::Fading) return;
  // Set before the scene change starts, so that further presses during the fade return above
  // instead of starting a second one.
  GameOrganizer::gameMode = GameMode::Fading;
  ScreenTransition::SceneChange(*this, *overlay, nextScreen);
}

namespace {

tempo::GameObject& FullScreenImage(tempo::Engine& engine, std::string name, tempo::Color color,
                                   tempo::GameObject& parent) {
  tempo::GameObject& object = engine.CreateObject(std::move(name), &parent);
  object.AddComponent<tempo::RectTransform>().size = {1920, 1080};
  object.AddComponent<tempo::Image>().color = color;
  return object;
}

void BuildDemoScreen(tempo::Engine& engine, tempo::Color background, std::string next) {
  tempo::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<tempo::Canvas>();
  canvas.AddComponent<tempo::RectTransform>().size = {1920, 1080};
  FullScreenImage(engine, "Background", background, canvas);
  tempo::GameObject& overlayRoot = engine.CreateObject("OverlayUI", &canvas);
  auto& overlayUI = overlayRoot.AddComponent<OverlayUI>();
  tempo::GameObject& image = FullScreenImage(engine, "Overlay", {0, 0, 0, 1}, overlayRoot);
  overlayUI.BindOverlay(tempo::Handle<tempo::Image>(image.GetComponent<tempo::Image>()));

  tempo::GameObject& manager = engine.CreateObject("DemoManager");
  auto& demo = manager.AddComponent<DemoScreen>();
  // Awake dereferences this handle unchecked, so it has to be bound before Awake runs.
  demo.overlay = tempo::Handle<OverlayUI>(&overlayUI);
  demo.nextScreen = std::move(next);
}

}  // namespace

// Each screen's last argument has to match a registered name; here DemoA leads to DemoB and back.
void RegisterDemoScreens(tempo::Engine& engine) {
  engine.RegisterScreen("DemoA", [](tempo::Engine& e) {
    BuildDemoScreen(e, {0.20f, 0.45f, 0.35f, 1}, "DemoB");
  });
  engine.RegisterScreen("DemoB", [](tempo::Engine& e) {
    BuildDemoScreen(e, {0.25f, 0.30f, 0.60f, 1}, "DemoA");
  });
}
