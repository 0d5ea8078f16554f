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
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowAction::Resized;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) return WindowAction::Exposed;
      return WindowAction::None;
    // Mouse events that SDL makes from a touch would double it: the touch is handled as such.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input_.FeedPointerPixels(
            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      return WindowAction::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return WindowAction::None;
      input_.FeedPointerPixels(
          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input_.FeedPrimaryDown();
      else
        input_.FeedPrimaryUp();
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
