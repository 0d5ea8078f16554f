/*
 * Turns input fed between frames into the state the game reads during one frame. Fed events
 * collect in pending members, and BeginFrame moves them to the current ones, then applies the
 * gamepad, so that its stick and A act on the same pointer and button events as the mouse. Pad
 * movement is written back to the pending pointer, so the next frame starts from it.
 */
#include "platform/Input.hpp"

#include <algorithm>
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
  FeedPointerPixels(display_.ViewToPixels(view));
}

void Input::FeedPadConnected(bool connected) {
  if (!connected) {
    // The releases go first, while the pad still counts as connected, because FeedPadButton
    // ignores a disconnected one. A held A therefore also queues a release of the primary button.
    for (std::size_t i = 0; i < PadState::kButtons; ++i)
      FeedPadButton(static_cast<PadButton>(i), false);
    pendingPad_.stick = {};
  }
  pendingPad_.connected = connected;
}

void Input::FeedPadButton(PadButton button, bool down) {
  const auto index = static_cast<std::size_t>(button);
  if (!pendingPad_.connected || pendingPad_.held.test(index) == down) return;
  pendingPad_.held.set(index, down);
  (down ? pendingPad_.wentDown : pendingPad_.wentUp).set(index);
  if (button == PadButton::A) pendingButtons_.push_back({down, pendingPointer_, true});
}

void Input::FeedPadStick(Vec2 stick) {
  if (pendingPad_.connected) pendingPad_.stick = stick;
}

void Input::BeginFrame(float seconds) {
  const Vec2 previous = pointer_;
  pointer_ = pendingPointer_;
  pointerBeforePad_ = pointer_;
  // Swapping and then clearing lets both vectors keep their reserved storage.
  buttons_.swap(pendingButtons_);
  pendingButtons_.clear();
  // Runs after the swap because it reads this frame's buttons_ and moves the pad's presses to the
  // cursor.
  BeginPadFrame(seconds, pointer_ != previous);
  wentDown_ = wentUp_ = false;
  for (const PointerButtonEvent& event : buttons_) {
    (event.down ? wentDown_ : wentUp_) = true;
    // The last event wins; in a frame without events the held state carries over.
    held_ = event.down;
  }
  keysDown_ = pendingKeys_;
  typed_.swap(pendingText_);
  pendingText_.clear();
  pendingKeys_.reset();
}

// The stick moves the pointer from where the mouse left it; A presses where the cursor then
// is. A pad used before anything placed the pointer starts it at the view's centre.
void Input::BeginPadFrame(float seconds, bool mouseMoved) {
  // Only the went-down and went-up bits are reset: held buttons, stick and connection last until
  // fed again.
  pad_ = pendingPad_;
  pendingPad_.wentDown.reset();
  pendingPad_.wentUp.reset();
  bool pressedA = false;
  for (const PointerButtonEvent& event : buttons_) pressedA |= event.fromPad && event.down;
  // A height of 1 is enough, since only whether the step is zero matters here.
  const bool stickMoves = PadCursorStep(pad_.stick, 1, seconds) != Vec2{};
  const bool placed = (stickMoves || pressedA) && !pointerPlaced_;
  if (placed) PlacePointerForPad();
  pointerMovedByPad_ = MovePointerByStick(seconds) || placed;
  for (PointerButtonEvent& event : buttons_) {
    if (event.fromPad) event.pixels = pointer_;
  }
  if (stickMoves || pressedA) {
    padCursorShown_ = true;
  } else if (mouseMoved || !pad_.connected) {
    padCursorShown_ = false;
  }
}

void Input::PlacePointerForPad() {
  pointer_ = display_.ViewToPixels({0.5f, 0.5f});
  // Without this the next BeginFrame would return the pointer to the position fed earlier and
  // could take that for a mouse move.
  pendingPointer_ = pointer_;
  pointerPlaced_ = true;
}

// Kept on the camera's view: beyond it there is nothing to point at.
bool Input::MovePointerByStick(float seconds) {
  // View y points up and pixel y down, so the top-left corner is {0, 1} and the height below comes
  // out positive.
  const Vec2 topLeft = display_.ViewToPixels({0, 1});
  const Vec2 bottomRight = display_.ViewToPixels({1, 0});
  const Vec2 step = PadCursorStep(pad_.stick, bottomRight.y - topLeft.y, seconds);
  if (step == Vec2{}) return false;
  pointer_ = {std::clamp(pointer_.x + step.x, topLeft.x, bottomRight.x),
              std::clamp(pointer_.y + step.y, topLeft.y, bottomRight.y)};
  pendingPointer_ = pointer_;
  return true;
}

}  // namespace tempo
