#include "backends/sdl/SdlInput.hpp"

#include <algorithm>

namespace tempo {

std::optional<Key> SdlInput::KeyOf(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    default:
      return std::nullopt;
  }
}

SdlInput::WindowAction SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowAction::Quit;
    case SDL_WINDOWEVENT:
      return HandleWindowEvent(event.window);
    // Mouse events that SDL makes from a touch would double it: the touch is handled as such.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input_.FeedPointerPixels(
            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      return WindowAction::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleButton(event.button);
      return WindowAction::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger);
      return WindowAction::None;
    case SDL_KEYDOWN:
      return HandleKey(event.key);
    case SDL_TEXTINPUT:
      input_.FeedText(event.text.text);
      return WindowAction::None;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandleController(event);
      return WindowAction::None;
    default:
      return WindowAction::None;
  }
}

void SdlInput::HandleButton(const SDL_MouseButtonEvent& button) {
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  input_.FeedPointerPixels({static_cast<float>(button.x), static_cast<float>(button.y)});
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    sdlMissedRelease_ = false;
    return input_.FeedPrimaryDown();
  }
  // A click within one frame whose press SDL dropped: the press was here too.
  if (sdlMissedRelease_ && !input_.PrimaryHeldAsFed()) input_.FeedPrimaryDown();
  sdlMissedRelease_ = false;
  input_.FeedPrimaryUp();
}

// SDL's own record of the buttons is only as good as the events it got, and a window that is
// hidden or has lost the focus may get no release: the pointer server is asked instead.
Uint32 SdlInput::ButtonsReallyDown() {
  return SDL_GetGlobalMouseState(nullptr, nullptr);
}

Uint32 SdlInput::ButtonsSeenDown() {
  return SDL_GetMouseState(nullptr, nullptr);
}

// A window that loses the focus or is hidden (minimised, unmapped) may never hear of the
// release: what the game holds is let go, as a release where the pointer was. When the window
// comes back, the button's real state decides, for a window that was hidden without a word.
SdlInput::WindowAction SdlInput::HandleWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return WindowAction::Resized;
    case SDL_WINDOWEVENT_EXPOSED:
      return WindowAction::Exposed;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      ReleaseHeldPointer();
      return WindowAction::None;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_ENTER:
      FollowTheRealButton();
      return WindowAction::None;
    default:
      return WindowAction::None;
  }
}

void SdlInput::ReleaseHeldPointer() {
  finger_.reset();
  if (input_.PrimaryHeldAsFed()) input_.FeedPrimaryUp();
}

// A touch has its own lift; the mouse button is read from the pointer server.
void SdlInput::FollowTheRealButton() {
  if (finger_ || (readers_.reallyDown() & SDL_BUTTON_LMASK)) return;
  ReleaseHeldPointer();
  sdlMissedRelease_ = (readers_.seenDown() & SDL_BUTTON_LMASK) != 0;
}

// While SDL records a release it never got, it drops the next press: the pointer server shows
// the press, and the game takes it where the pointer is.
void SdlInput::AfterEvents() {
  if (!sdlMissedRelease_ || !(readers_.reallyDown() & SDL_BUTTON_LMASK)) return;
  sdlMissedRelease_ = false;
  if (!input_.PrimaryHeldAsFed()) input_.FeedPrimaryDown();
}

// Only the first finger down is the pointer, until it lifts; other fingers are ignored.
void SdlInput::HandleFinger(const SDL_TouchFingerEvent& finger) {
  if (finger.type == SDL_FINGERDOWN && !finger_) finger_ = finger.fingerId;
  if (!finger_ || *finger_ != finger.fingerId) return;
  const Size window = display_.windowSize();
  input_.FeedPointerPixels(
      {finger.x * static_cast<float>(window.width), finger.y * static_cast<float>(window.height)});
  if (finger.type == SDL_FINGERDOWN) input_.FeedPrimaryDown();
  if (finger.type == SDL_FINGERUP) {
    input_.FeedPrimaryUp();
    finger_.reset();
  }
}

// A held key repeats in SDL; a repeat is not a new key-down for the game.
SdlInput::WindowAction SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return WindowAction::None;
  const bool altEnter = key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT);
  if (key.keysym.scancode == SDL_SCANCODE_F11 || altEnter) return WindowAction::ToggleFullscreen;
  if (auto mapped = KeyOf(key.keysym.scancode)) input_.FeedKeyDown(*mapped);
  return WindowAction::None;
}

std::optional<PadButton> SdlInput::PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    default:
      return std::nullopt;
  }
}

// Only the pad that is the game's counts; another one plugged in meanwhile takes its place
// when it goes.
void SdlInput::HandleController(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (!gamepad_) OpenGamepad(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (!gamepad_ || event.cdevice.which != gamepadId_) return;
      CloseGamepad();
      OpenAnyGamepad();
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.which != gamepadId_) return;
      if (auto button = PadButtonOf(event.cbutton.button))
        input_.FeedPadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.which != gamepadId_) return;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = event.caxis.value;
      FeedStick();
      return;
    default:
      return;
  }
}

void SdlInput::OpenGamepad(int deviceIndex) {
  gamepad_ = SDL_GameControllerOpen(deviceIndex);
  if (!gamepad_) return;
  gamepadId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_));
  input_.FeedPadConnected(true);
  stickX_ = SDL_GameControllerGetAxis(gamepad_, SDL_CONTROLLER_AXIS_LEFTX);
  stickY_ = SDL_GameControllerGetAxis(gamepad_, SDL_CONTROLLER_AXIS_LEFTY);
  FeedStick();
}

void SdlInput::OpenAnyGamepad() {
  for (int i = 0; i < SDL_NumJoysticks() && !gamepad_; ++i) {
    if (SDL_IsGameController(i)) OpenGamepad(i);
  }
}

// The pad going releases what it held (A among them, the primary pointer) in the game's input.
void SdlInput::CloseGamepad() {
  if (!gamepad_) return;
  SDL_GameControllerClose(gamepad_);
  gamepad_ = nullptr;
  gamepadId_ = -1;
  stickX_ = stickY_ = 0;
  input_.FeedPadConnected(false);
}

// SDL's axes run from -32768 to 32767 with y down; the game's stick from -1 to 1 with y up.
void SdlInput::FeedStick() {
  const auto unit = [](Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  };
  input_.FeedPadStick({unit(stickX_), 0.0f - unit(stickY_)});  // not -0
}

}  // namespace tempo
