/*
 * Converts pad buttons to and from their names, and a stick position into a pointer step.
 */
#include "platform/Gamepad.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tempo {

namespace {
constexpr std::array<std::string_view, PadState::kButtons> kPadButtonNames = {"A", "B", "Start"};
}  // namespace

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < kPadButtonNames.size(); ++i) {
    if (kPadButtonNames[i] == name) return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

std::string_view PadButtonName(PadButton button) {
  return kPadButtonNames.at(static_cast<std::size_t>(button));
}

Vec2 PadCursorStep(Vec2 stick, float viewHeightPixels, float seconds) {
  const float push = std::hypot(stick.x, stick.y);
  // Also keeps a centred stick from dividing by zero below.
  if (push <= kPadDeadZone || seconds <= 0) return {};
  // A push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, so half the view height per second.
  const float reach = std::min(1.0f, (push - kPadDeadZone) / (1.0f - kPadDeadZone));
  const float pixels = reach * viewHeightPixels * seconds;
  return {stick.x / push * pixels, -stick.y / push * pixels};
}

}  // namespace tempo
