#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Math.hpp"

namespace tempo {

// The buttons of a game controller that the game reads, named as on an Xbox pad (SDL's game
// controller mapping puts a PlayStation pad's cross on A, its circle on B, its options on Start).
enum class PadButton : std::uint8_t { A, B, Start, Count };

std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string_view PadButtonName(PadButton button);

// The gamepad as the game reads it during one frame.
struct PadState {
  static constexpr std::size_t kButtons = static_cast<std::size_t>(PadButton::Count);
  bool connected = false;
  std::bitset<kButtons> held;
  std::bitset<kButtons> wentDown;
  std::bitset<kButtons> wentUp;
  Vec2 stick;  // the left stick, -1..1 on each axis, x right, y up
};

// How far the stick moves the pointer in one frame, in window pixels (y down): nothing inside
// the dead zone, then in proportion to how far past it the stick is pushed, so that a full push
// crosses the view's height in one second, whatever the frame rate and the window size.
Vec2 PadCursorStep(Vec2 stick, float viewHeightPixels, float seconds);

// Where a script's gamepad input goes when it is not fed to the engine's input directly: a
// window's virtual controller, whose events come back through the window's own input.
class PadFeed {
 public:
  virtual ~PadFeed() = default;
  virtual void Connect(bool connected) = 0;
  virtual void Button(PadButton button, bool down) = 0;
  virtual void Stick(Vec2 stick) = 0;
};

// Inside this share of a full push the stick counts as centred: worn sticks rest off centre.
inline constexpr float kPadDeadZone = 0.2f;

}  // namespace tempo
