/*
 * Attaches a virtual joystick to SDL and writes button and stick changes into its state. Connect
 * opens or detaches the device; Button and Stick need it open and otherwise do nothing, and
 * ReadNow turns their changes into events.
 */
#include "backends/sdl/SdlVirtualPad.hpp"

#include <cmath>

namespace tempo {

namespace {

// Every button and axis of SDL's game controller, in its order: SDL maps such a virtual
// joystick as a game controller by itself.
int AttachController() {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // One low bit for each axis: six axes give 64 - 1 = 63.
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.name = "Tempo virtual pad";
  return SDL_JoystickAttachVirtualEx(&desc);
}

SDL_GameControllerButton SdlButton(PadButton button) {
  switch (button) {
    case PadButton::A:
      return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B:
      return SDL_CONTROLLER_BUTTON_B;
    default:
      return SDL_CONTROLLER_BUTTON_START;
  }
}

// Takes -1 to 1, as a larger value would not fit: 1 gives 32767, 0.5 gives 16384.
Sint16 Axis(float value) {
  return static_cast<Sint16>(std::lround(value * 32767.0f));
}

}  // namespace

void SdlVirtualPad::Connect(bool connected) {
  if (connected == (joystick_ != nullptr)) return;
  if (connected) {
    const int index = AttachController();
    // On failure joystick_ stays null, so a later Connect(true) tries again.
    if (index >= 0) joystick_ = SDL_JoystickOpen(index);
  } else {
    // Read before the close, which ends the pointer's use; detaching takes a device index, so the
    // loop finds it by this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }
  deliverEvents_();
}

void SdlVirtualPad::Button(PadButton button, bool down) {
  if (!joystick_) return;
  SDL_JoystickSetVirtualButton(joystick_, SdlButton(button), down ? 1 : 0);
  ReadNow();
}

// SDL's y axis points down.
void SdlVirtualPad::Stick(Vec2 stick) {
  if (!joystick_) return;
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, Axis(stick.x));
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, Axis(-stick.y));
  ReadNow();
}

void SdlVirtualPad::ReadNow() {
  SDL_JoystickUpdate();
  deliverEvents_();
}

}  // namespace tempo
