#pragma once

// What a test engine of the whole game starts from: the game's component types, and the game
// state of a new process.

#include "app/App.hpp"
#include "game/GameComponents.hpp"

inline tempo::ComponentRegistry GameTypes() {
  return tempo::ComponentTypes();
}

// The game state of a new process before the screen, and again after the engine has gone. A
// fixture holds one ahead of its engine so that both resets bracket the engine's lifetime.
struct FreshGameState {
  FreshGameState() { ResetGameState(); }
  ~FreshGameState() { ResetGameState(); }
  FreshGameState(const FreshGameState&) = delete;
  FreshGameState& operator=(const FreshGameState&) = delete;
};
