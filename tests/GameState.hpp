#pragma once

// What a test engine of the whole game starts from: the game's component types, and the game
// state of a new process.

#include "app/App.hpp"
#include "game/GameComponents.hpp"
#include "game/ProcessState.hpp"

inline tempo::ComponentRegistry GameTypes() {
  return tempo::ComponentTypes();
}

// The tests' one way to the game state of a new process (modes, the settings store, the single
// instances): before the screen, and again after the engine has gone. A fixture or a test holds
// one ahead of its engine so that both resets bracket the engine's lifetime.
struct FreshGameState {
  FreshGameState() { ResetGameState(); }
  ~FreshGameState() { ResetGameState(); }
  FreshGameState(const FreshGameState&) = delete;
  FreshGameState& operator=(const FreshGameState&) = delete;

  // A new process again in the middle of a test, as a game started anew on the same files: the
  // next DataManager::Init reads the file afresh.
  void StartAgain() { ResetGameState(); }
};
