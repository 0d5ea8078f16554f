/*
 * Works out where user interface objects land in output pixels. PlacementOf climbs the parents to
 * the outermost Canvas, fits that into the viewport, then applies PlaceInParent once per level on
 * the way back down, so each rectangle and scale builds on the one above.
 */
#include "platform/ui/Layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/ui/RectTransform.hpp"

namespace tempo {

namespace {

// Rectangles with a negative scale come out with a negative side; the painter wants positive.
Rect Normalised(Rect r) {
  // The origin moves to the opposite edge: x 100 with width -40 becomes x 60 with width 40.
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

Vec2 Times(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

Vec2 Centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The viewport is in fractions of the output with y up, so the top edge is measured from the far
// side: y 0 and height 0.5 on 1080 pixels start at 540.
Rect ViewportPixels(Size output, Rect viewport) {
  const float width = static_cast<float>(output.width);
  const float height = static_cast<float>(output.height);
  return {viewport.x * width, (1 - viewport.y - viewport.height) * height, viewport.width * width,
          viewport.height * height};
}

PaintPlacement CanvasPlacement(Size output, Rect viewport) {
  const Rect view = ViewportPixels(output, viewport);
  // The smaller ratio lets both sides fit: a 1920x1200 view gives scale 1 and leaves 60 pixels
  // above and below.
  const float scale =
      std::min(view.width / kReferenceCanvasSize.x, view.height / kReferenceCanvasSize.y);
  const Vec2 size = kReferenceCanvasSize * scale;
  PaintPlacement placement;
  placement.pixels = {view.x + (view.width - size.x) / 2, view.y + (view.height - size.y) / 2,
                      size.x, size.y};
  placement.pixelsPerUnit = scale;
  placement.unitPixels = {scale, scale};
  return placement;
}

// Layout units have y up, output pixels y down: anchors, pivots and positions flip on the way.
PaintPlacement PlaceInParent(const GameObject& object, const PaintPlacement& parent) {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return parent;
  const Rect& area = parent.pixels;
  const Vec2 anchor{area.x + rect->anchor.x * area.width,
                    area.y + (1 - rect->anchor.y) * area.height};
  // The offset uses the parent's units, so an object's own localScale changes its size but does
  // not move its pivot.
  const Vec2 pivot{anchor.x + rect->anchoredPosition.x * parent.unitPixels.x,
                   anchor.y - rect->anchoredPosition.y * parent.unitPixels.y};
  const Vec2 units = Times(parent.unitPixels, rect->localScale);
  const Vec2 size = Times(rect->size, units);
  PaintPlacement placement;
  placement.pixels = Normalised(
      {pivot.x - rect->pivot.x * size.x, pivot.y - (1 - rect->pivot.y) * size.y, size.x, size.y});
  // The units keep a negative sign that the rectangle has lost, so children's offsets are mirrored
  // too.
  placement.unitPixels = units;
  placement.pixelsPerUnit = std::abs(units.y);
  return placement;
}

std::optional<PaintPlacement> PlacementOf(const GameObject& object, Size output, Rect viewport) {
  // The parent is asked first, so a Canvas counts only when nothing above it has a placement;
  // without any Canvas the result is empty.
  if (const GameObject* parent = object.parent()) {
    if (auto above = PlacementOf(*parent, output, viewport)) return PlaceInParent(object, *above);
  }
  if (object.GetComponent<Canvas>()) return CanvasPlacement(output, viewport);
  return std::nullopt;
}

std::optional<PaintPlacement> WindowPlacementOf(const Engine& engine, const GameObject& object) {
  const Display& display = engine.display();
  return PlacementOf(object, display.windowSize(), display.cameraViewport());
}

// Only the centre is tested: an object that is partly in view with its centre outside the viewport
// counts as not shown.
bool IsShown(const Engine& engine, const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  const auto placement = WindowPlacementOf(engine, object);
  if (!placement) return false;
  const Display& display = engine.display();
  return ViewportPixels(display.windowSize(), display.cameraViewport())
      .Contains(Centre(placement->pixels));
}

}  // namespace tempo
