#include "backends/sdl/SdlInput.hpp"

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

}  // namespace tempo
