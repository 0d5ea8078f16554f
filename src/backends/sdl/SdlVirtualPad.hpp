#pragma once

#include <SDL.h>

#include <functional>

#include "platform/Gamepad.hpp"

namespace tempo {

// A game controller that exists only inside SDL (its virtual joystick driver), worked by a
// script: plugging it in, its buttons and its stick reach the game as SDL's controller events,
// through the window's input, exactly as a real pad's do. A developer's tool for testing the
// window with a pad where there is none (TEMPO_VIRTUAL_PAD).
class SdlVirtualPad final : public PadFeed {
 public:
  // `deliverEvents` hands SDL's queued events to the window's input at once, so that the game
  // has opened the pad before its first button moves.
  explicit SdlVirtualPad(std::function<void()> deliverEvents)
      : deliverEvents_(std::move(deliverEvents)) {}
  ~SdlVirtualPad() override { Connect(false); }
  SdlVirtualPad(const SdlVirtualPad&) = delete;
  SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

  void Connect(bool connected) override;
  void Button(PadButton button, bool down) override;
  void Stick(Vec2 stick) override;

 private:
  // SDL reads a virtual joystick's state once an update; each change is read at once, so that
  // a press and a release before one frame both reach it, as they do in a headless run.
  void ReadNow();

  std::function<void()> deliverEvents_;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace tempo
