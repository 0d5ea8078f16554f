#include "platform/Input.hpp"

#include <array>

#include "platform/Display.hpp"

namespace tempo {

namespace {
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "A",  "B",  "C",   "D",   "E",   "F",      "G",      "H",     "I",        "J",  "K",
    "L",  "M",  "N",   "O",   "P",   "Q",      "R",      "S",     "T",        "U",  "V",
    "W",  "X",  "Y",   "Z",   "F1",  "F2",     "F3",     "F4",    "F5",       "F6", "F7",
    "F8", "F9", "F10", "F11", "F12", "Escape", "Return", "Space", "Backspace"};
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  return kKeyNames.at(static_cast<std::size_t>(key));
}

// Room for more presses and releases than a frame ever sees, so that reading them allocates
// nothing.
Input::Input(const Display& display) : display_(display) {
  constexpr std::size_t kButtonEventsPerFrame = 16;
  buttons_.reserve(kButtonEventsPerFrame);
  pendingButtons_.reserve(kButtonEventsPerFrame);
}

Vec2 Input::PointerView() const {
  return display_.PixelsToView(pointer_);
}

void Input::FeedPointerView(Vec2 view) {
  pendingPointer_ = display_.ViewToPixels(view);
}

void Input::BeginFrame() {
  pointer_ = pendingPointer_;
  buttons_.swap(pendingButtons_);
  pendingButtons_.clear();
  wentDown_ = wentUp_ = false;
  for (const PointerButtonEvent& event : buttons_) {
    (event.down ? wentDown_ : wentUp_) = true;
    held_ = event.down;
  }
  keysDown_ = pendingKeys_;
  typed_.swap(pendingText_);
  pendingText_.clear();
  pendingKeys_.reset();
}

}  // namespace tempo
