#pragma once

// What a test engine of the whole game starts from: the game's component types, and the game
// state of a new process.

#include "game/GameComponents.hpp"
#include "platform/screens/ComponentRegistry.hpp"

inline tempo::ComponentRegistry GameTypes() {
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  return registry;
}

// The game state of a new process before the screen, and again after the engine has gone. A
// fixture holds one ahead of its engine so that both resets bracket the engine's lifetime.
struct FreshGameState {
  FreshGameState() { ResetGameState(); }
  ~FreshGameState() { ResetGameState(); }
  FreshGameState(const FreshGameState&) = delete;
  FreshGameState& operator=(const FreshGameState&) = delete;
};
