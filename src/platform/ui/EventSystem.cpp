#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace tempo {

namespace {

bool CatchesPointer(const GameObject& object) {
  if (!(object.componentKinds() & Graphic::kKind)) return false;
  for (const auto& component : object.components()) {
    if (!(component->kinds() & Graphic::kKind)) continue;
    const auto& graphic = static_cast<const Graphic&>(*component);
    if (graphic.raycastTarget && graphic.IsActiveAndEnabled()) return true;
  }
  return false;
}

bool Contains(const std::vector<Handle<GameObject>>& chain, const GameObject* object) {
  return std::any_of(chain.begin(), chain.end(),
                     [&](const Handle<GameObject>& h) { return h.Get() == object; });
}

// Pointer-enter or pointer-exit to every object of `from` that is not in `other`. By index, and
// over the components the object had when its turn came: a handler may add components to it.
void TellHover(const std::vector<Handle<GameObject>>& from,
               const std::vector<Handle<GameObject>>& other, bool entering) {
  for (const Handle<GameObject>& handle : from) {
    GameObject* object = handle.Get();
    if (!object || !(object->componentKinds() & PointerEvents::kKind)) continue;
    if (Contains(other, object)) continue;
    const std::size_t count = object->components().size();
    for (std::size_t i = 0; i < count && handle.Get(); ++i) {
      Component& component = *object->components()[i];
      if (!(component.kinds() & PointerEvents::kKind)) continue;
      auto& events = static_cast<PointerEvents&>(component);
      if (!events.IsActiveAndEnabled()) continue;
      (entering ? events.onPointerEnter : events.onPointerExit).Invoke();
    }
  }
}

Selectable* TakingControl(GameObject* hit) {
  Selectable* control = hit ? OwningControl(*hit) : nullptr;
  return control && control->TakesPointer() ? control : nullptr;
}

}  // namespace

Selectable* OwningControl(GameObject& object) {
  for (GameObject* o = &object; o; o = o->parent()) {
    if (auto* control = o->GetComponent<Selectable>()) return control;
  }
  return nullptr;
}

GameObject* EventSystem::Raycast(const Engine& engine, Vec2 pixels) {
  return TopMostAt(engine, pixels, true);
}

GameObject* EventSystem::HoverRaycast(const Engine& engine, Vec2 pixels) {
  return TopMostAt(engine, pixels, false);
}

GameObject* EventSystem::TopMostAt(const Engine& engine, Vec2 pixels, bool seeThroughControls) {
  const Display& display = engine.display();
  return LastLaidOut(engine.kept(), engine.roots(), display.windowSize(), display.cameraViewport(),
                     [&](GameObject& object, const PaintPlacement& placement) {
                       if (!placement.pixels.Contains(pixels) || !CatchesPointer(object))
                         return false;
                       const Selectable* control = OwningControl(object);
                       return !(seeThroughControls && control && !control->TakesPointer());
                     });
}

// The presses and releases go in the order they happened, each where it happened. A control held
// from an earlier frame is dragged to where the pointer was at the frame's first of them; one
// pressed in this frame is dragged from where it was pressed from the next frame on.
void EventSystem::Process(Engine& engine) {
  const Input& input = engine.input();
  const auto& buttons = input.PointerButtons();
  UpdateHover(HoverRaycast(engine, input.PointerPixels()));
  const PointerEventData drag{buttons.empty() ? input.PointerPixels() : buttons.front().pixels};
  if (lastPointer_ && !(*lastPointer_ == drag.position)) Drag(drag);
  for (const PointerButtonEvent& button : buttons) {
    const PointerEventData event{button.pixels};
    if (button.down) {
      Press(Raycast(engine, event.position), event);
    } else {
      Release(Raycast(engine, event.position), event);
    }
  }
  const bool endsPressed = !buttons.empty() && buttons.back().down;
  lastPointer_ = endsPressed ? buttons.back().pixels : input.PointerPixels();
  UpdateSelected(input);
}

void EventSystem::UpdateHover(GameObject* hit) {
  nextHovered_.clear();
  for (GameObject* o = hit; o; o = o->parent()) nextHovered_.push_back(o->handle());
  TellHover(hovered_, nextHovered_, false);
  TellHover(nextHovered_, hovered_, true);
  hovered_.swap(nextHovered_);
}

void EventSystem::Press(GameObject* hit, const PointerEventData& event) {
  Selectable* control = TakingControl(hit);
  if (selected_.Get() != control) Deselect();
  pressed_ = HandleTo(control);
  if (control) control->OnPointerDown(event);
}

void EventSystem::Drag(const PointerEventData& event) {
  Selectable* control = pressed_.Get();
  if (control && control->TakesPointer()) control->OnDrag(event);
}

void EventSystem::Release(GameObject* hit, const PointerEventData& event) {
  Selectable* control = pressed_.Get();
  pressed_.Reset();
  if (!control || !control->TakesPointer()) return;
  control->OnPointerUp(event);
  if (TakingControl(hit) != control || !control->TakesPointer()) return;
  control->OnClick();
  if (control->SelectsOnClick() && control->TakesPointer()) {
    selected_ = HandleTo(control);
    control->OnSelect();
  }
}

// A control that stops taking the pointer while selected (switched off, made non-interactable)
// loses the keyboard, and is told so: a text field ends its edit.
void EventSystem::UpdateSelected(const Input& input) {
  Selectable* control = selected_.Get();
  if (!control) return;
  if (!control->TakesPointer()) return Deselect();
  if (!control->OnUpdateSelected(input)) selected_.Reset();
}

void EventSystem::Deselect() {
  Selectable* control = selected_.Get();
  selected_.Reset();
  if (control) control->OnDeselect();
}

}  // namespace tempo
