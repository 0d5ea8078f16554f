#pragma once

#include <functional>
#include <utility>

// The game's state that lives as long as the process and outlives every engine and screen: the
// modes of GameOrganizer, the settings store of DataManager, the single instances. Each piece is
// defined through ResetWithGame, which registers its way back to its first value, so that one
// call of ResetGameState (tests run many games in one process) puts back all of it.

namespace process_state {
void Register(std::function<void()> reset);
}  // namespace process_state

// The first value of `state`, made of `args`; ResetGameState makes it anew from them. For the
// definition of a static: `GameMode GameOrganizer::gameMode = ResetWithGame(gameMode, ...);`
template <class T, class... Args>
T ResetWithGame(T& state, Args... args) {
  process_state::Register([&state, args...] { state = T(args...); });
  return T(std::move(args)...);
}

// Puts every piece of the game's process-wide state back to that of a new process.
void ResetGameState();
