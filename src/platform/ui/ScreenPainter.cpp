/*
 * Draws one frame through a Painter, back to front: opaque black, the graphics of the laid-out
 * objects, then the pad cursor.
 */
#include "platform/ui/ScreenPainter.hpp"

#include "platform/ui/Graphic.hpp"
#include "platform/ui/Layout.hpp"

namespace tempo {

namespace {

// Of the view's height, so that the cursor is the same size on every window.
constexpr float kPadCursorHeight = 0.05f;

// The pointer is in window pixels; the output may have more (a high-density display).
void PaintPadCursor(const Engine& engine, Painter& painter) {
  const Size window = engine.display().windowSize();
  const Size output = painter.OutputSize();
  // Guards the divisions below.
  if (window.width <= 0 || window.height <= 0) return;
  // A window 1000 pixels wide on an output of 2000 gives 2, so a pointer at x 300 is drawn at 600.
  const Vec2 scale{static_cast<float>(output.width) / static_cast<float>(window.width),
                   static_cast<float>(output.height) / static_cast<float>(window.height)};
  const Vec2 tip = engine.input().PointerPixels();
  const float side = kPadCursorHeight * engine.display().cameraViewport().height *
                     static_cast<float>(output.height);
  painter.DrawImage(kPadCursorSprite, {tip.x * scale.x, tip.y * scale.y, side, side}, {});
}

}  // namespace

void PaintScreen(const Engine& engine, Painter& painter) {
  painter.Clear({0, 0, 0, 1});
  ForEachLaidOut(engine.kept(), engine.roots(), painter.OutputSize(),
                 engine.display().cameraViewport(),
                 [&](GameObject& object, const PaintPlacement& placement) {
                   // The object's kind bits rule it out before its components are walked.
                   if (!(object.componentKinds() & Graphic::kKind)) return;
                   for (const auto& component : object.components()) {
                     // The kind bit is what makes the static_cast below valid.
                     if (!(component->kinds() & Graphic::kKind)) continue;
                     auto& graphic = static_cast<Graphic&>(*component);
                     // The layout walk tests only whether objects are active, so a graphic that is
                     // itself switched off is left out here.
                     if (graphic.IsActiveAndEnabled()) graphic.Paint(painter, placement);
                   }
                 });
  if (engine.input().PadCursorShown()) PaintPadCursor(engine, painter);
}

}  // namespace tempo
