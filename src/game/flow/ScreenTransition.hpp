#pragma once

#include <string>

#include "game/flow/OverlayUI.hpp"
#include "platform/Component.hpp"

// How every screen controller enters and leaves its screen, written once for all of them.
class ScreenTransition {
 public:
  ScreenTransition() = delete;

  // At the controller's creation: the game is fading and the screen is opaque black before its
  // first frame is drawn.
  static void Enter(OverlayUI& overlay);

  // Leaving: fade to black over fadeSeconds, wait waitSeconds, then load the screen. The caller
  // has already set the game to Fading and refuses requests while a change is under way. The
  // steps belong to `owner` and go with it.
  static void SceneChange(tempo::Component& owner, OverlayUI& overlay, std::string sceneName,
                          float fadeSeconds = 1, float waitSeconds = 1);
};
