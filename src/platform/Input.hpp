#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Gamepad.hpp"
#include "platform/Math.hpp"

namespace tempo {

class Display;

enum class Key : std::uint8_t {
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape, Return, Space, Backspace,
  // clang-format on
  Count
};

std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

// A press or a release of the primary pointer, where the pointer was when it happened. The
// gamepad's A is the primary pointer button too, pressed where its cursor is.
struct PointerButtonEvent {
  bool down;
  Vec2 pixels;
  bool fromPad = false;
};

// What the player did, as the game reads it during one frame. Backends feed events at any time
// between frames, in the order they happened; they take effect when the next frame begins
// (BeginFrame). Presses and releases keep that order: a release and a press within one frame
// leave the pointer held, a press and a release leave it free.
class Input {
 public:
  explicit Input(const Display& display);

  // --- read by the game, valid for the current frame
  bool PrimaryWentDown() const { return wentDown_; }
  bool PrimaryWentUp() const { return wentUp_; }
  bool PrimaryHeld() const { return held_; }
  bool KeyWentDown(Key key) const { return keysDown_.test(static_cast<std::size_t>(key)); }
  // The pointer in the main camera's view: 0..1 across the view, origin bottom-left, y up.
  Vec2 PointerView() const;
  // The pointer in window pixels, origin top-left, y down.
  Vec2 PointerPixels() const { return pointer_; }
  // The presses and releases of this frame, in the order they happened.
  const std::vector<PointerButtonEvent>& PointerButtons() const { return buttons_; }
  // Text typed during this frame, UTF-8.
  std::string_view TypedText() const { return typed_; }
  // The gamepad. Its left stick moves the pointer (its cursor), A is the primary button.
  const PadState& Pad() const { return pad_; }
  bool PadWentDown(PadButton button) const {
    return pad_.wentDown.test(static_cast<std::size_t>(button));
  }
  // Whether the gamepad's cursor is to be drawn at the pointer: since the stick moved it or A
  // pressed, until the mouse moves the pointer or the pad goes.
  bool PadCursorShown() const { return padCursorShown_; }
  // The stick moved the pointer in this frame, or a first use of the pad put it at the centre.
  bool PointerMovedByPad() const { return pointerMovedByPad_; }
  // Where the pointer was before the stick moved it in this frame: where the mouse left it.
  Vec2 PointerBeforePad() const { return pointerBeforePad_; }

  // --- fed by backends and scripts
  void FeedPointerPixels(Vec2 pixels) {
    pendingPointer_ = pixels;
    pointerPlaced_ = true;
  }
  void FeedPointerView(Vec2 view);
  // At the pointer position fed last.
  void FeedPrimaryDown() { pendingButtons_.push_back({true, pendingPointer_}); }
  void FeedPrimaryUp() { pendingButtons_.push_back({false, pendingPointer_}); }
  void FeedKeyDown(Key key) { pendingKeys_.set(static_cast<std::size_t>(key)); }
  void FeedText(std::string_view utf8) { pendingText_ += utf8; }
  // Whether the primary pointer is held once what was fed so far takes effect.
  bool PrimaryHeldAsFed() const {
    return pendingButtons_.empty() ? held_ : pendingButtons_.back().down;
  }
  // A pad that goes releases what it held and centres its stick. Buttons and the stick of a
  // pad that is not connected are ignored, and so is a press of a held button.
  void FeedPadConnected(bool connected);
  void FeedPadButton(PadButton button, bool down);
  void FeedPadStick(Vec2 stick);

  // `seconds`: the frame's duration, over which the stick moves the pointer.
  void BeginFrame(float seconds = 0);

 private:
  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
  const Display& display_;
  Vec2 pointer_;
  Vec2 pendingPointer_;
  bool wentDown_ = false;
  bool wentUp_ = false;
  bool held_ = false;
  std::vector<PointerButtonEvent> buttons_;
  std::vector<PointerButtonEvent> pendingButtons_;
  std::bitset<kKeyCount> keysDown_;
  std::bitset<kKeyCount> pendingKeys_;
  std::string typed_;
  std::string pendingText_;

  void BeginPadFrame(float seconds, bool mouseMoved);
  bool MovePointerByStick(float seconds);
  void PlacePointerForPad();
  bool pointerPlaced_ = false;  // fed by the mouse or a script, or moved by the pad
  Vec2 pointerBeforePad_;
  PadState pad_;
  PadState pendingPad_;
  bool padCursorShown_ = false;
  bool pointerMovedByPad_ = false;
};

// A script's pad input fed straight into the engine's input.
class InputPadFeed final : public PadFeed {
 public:
  explicit InputPadFeed(Input& input) : input_(input) {}
  void Connect(bool connected) override { input_.FeedPadConnected(connected); }
  void Button(PadButton button, bool down) override { input_.FeedPadButton(button, down); }
  void Stick(Vec2 stick) override { input_.FeedPadStick(stick); }

 private:
  Input& input_;
};

}  // namespace tempo
