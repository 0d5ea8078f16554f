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

  // The mouse buttons down (SDL_BUTTON masks): really, as the pointer server tells, and as
  // SDL has recorded them from the events it got.
  static Uint32 ButtonsReallyDown();
  static Uint32 ButtonsSeenDown();
  struct ButtonReaders {
    Uint32 (*reallyDown)();
    Uint32 (*seenDown)();
  };

  SdlInput(Input& input, const Display& display)
      : SdlInput(input, display, {&ButtonsReallyDown, &ButtonsSeenDown}) {}
  SdlInput(Input& input, const Display& display, ButtonReaders readers)
      : input_(input), display_(display), readers_(readers) {}
  ~SdlInput() { CloseGamepad(); }
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  WindowAction Handle(const SDL_Event& event);

  // Once a frame, after its events.
  void AfterEvents();

  static std::optional<Key> KeyOf(SDL_Scancode code);
  static std::optional<PadButton> PadButtonOf(Uint8 button);

  // Before the game controller subsystem goes.
  void CloseGamepad();

 private:
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  WindowAction HandleKey(const SDL_KeyboardEvent& key);
  WindowAction HandleWindowEvent(const SDL_WindowEvent& window);
  void HandleButton(const SDL_MouseButtonEvent& button);
  void ReleaseHeldPointer();
  void FollowTheRealButton();
  void HandleController(const SDL_Event& event);
  void OpenGamepad(int deviceIndex);
  void OpenAnyGamepad();
  void FeedStick();

  Input& input_;
  const Display& display_;
  ButtonReaders readers_;
  // SDL still records the left button as down after a release it never got, and so drops the
  // next press as no change: the game takes that press from the pointer server instead.
  bool sdlMissedRelease_ = false;
  std::optional<SDL_FingerID> finger_;  // the touch that acts as the primary pointer
  // The one game controller that is the game's pad: the first plugged in, until it goes.
  SDL_GameController* gamepad_ = nullptr;
  SDL_JoystickID gamepadId_ = -1;
  Sint16 stickX_ = 0;
  Sint16 stickY_ = 0;
};

}  // namespace tempo
