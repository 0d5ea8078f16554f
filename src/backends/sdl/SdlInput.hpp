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
  ~SdlInput() { CloseGamepad(); }
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  WindowAction Handle(const SDL_Event& event);

  static std::optional<Key> KeyOf(SDL_Scancode code);
  static std::optional<PadButton> PadButtonOf(Uint8 button);

  // Before the game controller subsystem goes.
  void CloseGamepad();

 private:
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  WindowAction HandleKey(const SDL_KeyboardEvent& key);
  void HandleController(const SDL_Event& event);
  void OpenGamepad(int deviceIndex);
  void OpenAnyGamepad();
  void FeedStick();

  Input& input_;
  const Display& display_;
  std::optional<SDL_FingerID> finger_;  // the touch that acts as the primary pointer
  // The one game controller that is the game's pad: the first plugged in, until it goes.
  SDL_GameController* gamepad_ = nullptr;
  SDL_JoystickID gamepadId_ = -1;
  Sint16 stickX_ = 0;
  Sint16 stickY_ = 0;
};

}  // namespace tempo
