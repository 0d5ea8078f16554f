#include "platform/ui/ScreenPainter.hpp"

#include "platform/ui/Graphic.hpp"
#include "platform/ui/Layout.hpp"

namespace tempo {

void PaintScreen(const Engine& engine, Painter& painter) {
  painter.Clear({0, 0, 0, 1});
  ForEachLaidOut(engine.kept(), engine.roots(), painter.OutputSize(),
                 engine.display().cameraViewport(),
                 [&](GameObject& object, const PaintPlacement& placement) {
                   if (!(object.componentKinds() & Graphic::kKind)) return;
                   for (const auto& component : object.components()) {
                     if (!(component->kinds() & Graphic::kKind)) continue;
                     auto& graphic = static_cast<Graphic&>(*component);
                     if (graphic.IsActiveAndEnabled()) graphic.Paint(painter, placement);
                   }
                 });
}

}  // namespace tempo
