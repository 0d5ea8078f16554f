#pragma once

#include <SDL.h>

#include <optional>

#include "platform/Display.hpp"
#include "platform/Input.hpp"

namespace tempo {

// What an SDL event means for the game. Input goes straight into the engine's Input; what is
// the window's own business comes back for the window to do.
class SdlInput {
 public:
  // Exposed: what the window showed was lost (uncovered, restored) and must be drawn again.
  enum class WindowAction { None, Quit, Resized, Exposed, ToggleFullscreen };

  SdlInput(Input& input, const Display& display) : input_(input), display_(display) {}

  WindowAction Handle(const SDL_Event& event);

  static std::optional<Key> KeyOf(SDL_Scancode code);

 private:
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  WindowAction HandleKey(const SDL_KeyboardEvent& key);

  Input& input_;
  const Display& display_;
  std::optional<SDL_FingerID> finger_;  // the touch that acts as the primary pointer
};

}  // namespace tempo
