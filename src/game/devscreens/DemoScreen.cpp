/*
 * Runs a screen that fades in from black and leaves for nextScreen on a click or key, with
 * GameOrganizer::gameMode as the gate that both directions share.
 */
#include "game/devscreens/DemoScreen.hpp"

#include "game/flow/GameOrganizer.hpp"
#include "game/flow/ScreenTransition.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

void DemoScreen::Awake() {
  engine().SetTargetFrameRate(tempo::kFrameRate);
  ScreenTransition::Enter(*OverlayUI);
}

void DemoScreen::Start() {
  // Playing is set only after the interval, once the one-second fade has had its time.
  tempo::Sequence sequence;
  sequence.AppendCallback([this] { OverlayUI->FadeIn(1, FadeMode::black); })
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
  // Set before the change starts, so a repeated request returns above.
  GameOrganizer::gameMode = GameMode::Fading;
  ScreenTransition::SceneChange(*this, *OverlayUI, nextScreen);
}
