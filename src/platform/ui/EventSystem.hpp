#pragma once

#include <optional>
#include <vector>

#include "platform/Handle.hpp"
#include "platform/Math.hpp"
#include "platform/ui/Selectable.hpp"

namespace tempo {

class Engine;
class GameObject;

// Delivers the pointer to the user interface, once a frame: the engine runs it right after the
// frame's input is read and before any Start or Update, so that every Update of a frame already
// sees what that frame's clicks did.
//
// Presses go to the top-most element under the pointer that takes them: the last one in paint
// order whose raycast-target Graphic is active, switched on, contains the pointer, and does not
// belong to a control that is switched off or not interactable. Such a control is see-through
// for presses: it receives nothing and the press reaches what lies below it. The element's
// control is the nearest Selectable on its object or above it.
//
// Hover is about what the player sees under the pointer: the top-most raycast-target Graphic,
// whatever the state of its control, so that a button switched off keeps showing its hover
// picture. Its object and their parents get pointer-enter and pointer-exit (PointerEvents).
//
// Per frame, in this order: hover (pointer-exit for the objects the pointer left, then
// pointer-enter for those it came over, deepest first); drag (the pointer moved while the
// control pressed in an earlier frame is held); the frame's presses and releases in the order
// they happened, each where it happened (a release gives pointer-up to the pressing control
// wherever the pointer is, then a click when it is still over that same control); then the
// keyboard for the selected control (a text field after its click). A selected control that
// stops taking the pointer loses the keyboard and gets OnDeselect.
class EventSystem {
 public:
  void Process(Engine& engine);

  // The object the pointer hovered in the last frame, or nullptr.
  GameObject* hovered() const { return hovered_.empty() ? nullptr : hovered_.front().Get(); }
  Selectable* pressed() const { return pressed_.Get(); }
  Selectable* selected() const { return selected_.Get(); }

  // The object that a press at these output pixels would hit now, or nullptr.
  static GameObject* Raycast(const Engine& engine, Vec2 pixels);
  // The object that the pointer at these output pixels hovers now, or nullptr.
  static GameObject* HoverRaycast(const Engine& engine, Vec2 pixels);

 private:
  static GameObject* TopMostAt(const Engine& engine, Vec2 pixels, bool seeThroughControls);
  void UpdateHover(GameObject* hit);
  void Press(GameObject* hit, const PointerEventData& event);
  void Drag(const PointerEventData& event);
  void Release(GameObject* hit, const PointerEventData& event);
  void UpdateSelected(const Input& input);
  void Deselect();

  std::vector<Handle<GameObject>> hovered_;  // the hit object, then its parents up to the root
  std::vector<Handle<GameObject>>
      nextHovered_;  // reused every frame so that a frame allocates nothing
  Handle<Selectable> pressed_;
  Handle<Selectable> selected_;
  std::optional<Vec2> lastPointer_;
};

// The control of an element: the nearest Selectable on the object or above it.
Selectable* OwningControl(GameObject& object);

}  // namespace tempo
