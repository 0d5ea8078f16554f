#pragma once

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace tempo {

class Input;

// What a control learns of the pointer with each event.
struct PointerEventData {
  Vec2 position;  // output pixels, origin top-left, y down
};

// The common part of the controls the player presses (buttons, sliders, text fields). The
// event system calls the hooks; a control takes the pointer only while it is interactable and
// switched on. One that does not is see-through for presses: they reach what lies below it, and
// it receives nothing, whether it is hit, pressed or selected. (Hover is not the control's: see
// EventSystem.)
class Selectable : public Component {
 public:
  using KindClass = Selectable;  // what kKind stands for (a derived class is not it)
  static constexpr std::uint16_t kKind = component_kind::kSelectable;
  Selectable() { AddKind(kKind); }
  bool interactable = true;

  bool TakesPointer() const { return interactable && IsActiveAndEnabled(); }

  // --- called by the event system
  virtual void OnPointerDown(const PointerEventData&) {}
  // Each frame in which the pointer that pressed this control moved while held.
  virtual void OnDrag(const PointerEventData&) {}
  // The pointer that pressed this control was released, wherever it is now.
  virtual void OnPointerUp(const PointerEventData&) {}
  // Pressed and released over this same control.
  virtual void OnClick() {}
  // A control that takes the keyboard after a click says so here; it then gets OnSelect, an
  // OnUpdateSelected every frame (returning false gives the focus up), and OnDeselect once the
  // player presses somewhere else.
  virtual bool SelectsOnClick() const { return false; }
  virtual void OnSelect() {}
  virtual bool OnUpdateSelected(const Input&) { return false; }
  virtual void OnDeselect() {}
};

}  // namespace tempo
