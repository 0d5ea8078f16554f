#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Display.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"

namespace tempo {

class Engine;

// Where the reference canvas lies on an output of the given size: scaled uniformly to fit the
// viewport (normalised, origin bottom-left) and centred in it.
PaintPlacement CanvasPlacement(Size output, Rect viewport);
// The viewport (normalised, origin bottom-left) in output pixels (origin top-left).
Rect ViewportPixels(Size output, Rect viewport);

// The placement of an object inside its parent's: by its RectTransform (pivot at the anchor
// point of the parent's rectangle plus the anchored position, sized and scaled), or the parent's
// own rectangle when it has none.
PaintPlacement PlaceInParent(const GameObject& object, const PaintPlacement& parent);

// The object's placement on an output, or nothing when no canvas is above it. Active or not.
std::optional<PaintPlacement> PlacementOf(const GameObject& object, Size output, Rect viewport);
// The same on the engine's window and main camera.
std::optional<PaintPlacement> WindowPlacementOf(const Engine& engine, const GameObject& object);

// On the window now: active, under a canvas, and the centre of its rectangle inside the camera's
// viewport (a panel slid off the picture is not shown).
bool IsShown(const Engine& engine, const GameObject& object);

Vec2 Centre(const Rect& r);

namespace detail {
template <class Visit>
void VisitLaidOut(GameObject& object, const std::optional<PaintPlacement>& parent, Size output,
                  Rect viewport, Visit& visit) {
  if (!object.activeSelf()) return;
  std::optional<PaintPlacement> placement;
  if (parent) {
    placement = PlaceInParent(object, *parent);
  } else if (object.GetComponent<Canvas>()) {
    placement = CanvasPlacement(output, viewport);
  }
  if (placement) visit(object, *placement);
  for (const auto& child : object.children()) {
    detail::VisitLaidOut(*child, placement, output, viewport, visit);
  }
}

template <class Hit>
GameObject* LastLaidOut(GameObject& object, const std::optional<PaintPlacement>& parent,
                        Size output, Rect viewport, Hit& hit) {
  if (!object.activeSelf()) return nullptr;
  std::optional<PaintPlacement> placement;
  if (parent) {
    placement = PlaceInParent(object, *parent);
  } else if (object.GetComponent<Canvas>()) {
    placement = CanvasPlacement(output, viewport);
  }
  const auto& children = object.children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (GameObject* found = LastLaidOut(**child, placement, output, viewport, hit)) return found;
  }
  return placement && hit(object, *placement) ? &object : nullptr;
}
}  // namespace detail

// Calls visit(GameObject&, const PaintPlacement&) for every active object under a canvas, in
// paint order: the objects kept across screens, then the current screen's roots, each tree in
// tree order (a parent before its children, children in order).
template <class Visit>
void ForEachLaidOut(const std::vector<std::unique_ptr<GameObject>>& kept,
                    const std::vector<std::unique_ptr<GameObject>>& roots, Size output,
                    Rect viewport, Visit&& visit) {
  for (const auto* list : {&kept, &roots}) {
    for (const auto& root : *list)
      detail::VisitLaidOut(*root, std::nullopt, output, viewport, visit);
  }
}

// The last object in paint order (the one drawn on top) for which hit(GameObject&, const
// PaintPlacement&) holds, or nullptr: ForEachLaidOut walked backwards, stopping at the first hit.
template <class Hit>
GameObject* LastLaidOut(const std::vector<std::unique_ptr<GameObject>>& kept,
                        const std::vector<std::unique_ptr<GameObject>>& roots, Size output,
                        Rect viewport, Hit&& hit) {
  for (const auto* list : {&roots, &kept}) {
    for (auto root = list->rbegin(); root != list->rend(); ++root) {
      if (GameObject* found = detail::LastLaidOut(**root, std::nullopt, output, viewport, hit))
        return found;
    }
  }
  return nullptr;
}

}  // namespace tempo
