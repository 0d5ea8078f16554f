#pragma once

#include "game/flow/GameMode.hpp"
#include "game/flow/PlayScene.hpp"

// The state of the whole run of the process, kept across every screen change and never saved:
// a new process starts in Comic with Scene1.
class GameOrganizer {
 public:
  GameOrganizer() = delete;
  static GameMode gameMode;
  static PlayScene playScene;
};
