#include "platform/ui/ScreenPainter.hpp"

#include "platform/ui/Graphic.hpp"
#include "platform/ui/Layout.hpp"

namespace tempo {

void PaintScreen(const Engine& engine, Painter& painter) {
  painter.Clear({0, 0, 0, 1});
  ForEachLaidOut(engine.kept(), engine.roots(), painter.OutputSize(),
                 engine.display().cameraViewport(),
                 [&](GameObject& object, const PaintPlacement& placement) {
                   for (const auto& component : object.components()) {
                     auto* graphic = dynamic_cast<Graphic*>(component.get());
                     if (graphic && graphic->IsActiveAndEnabled())
                       graphic->Paint(painter, placement);
                   }
                 });
}

}  // namespace tempo
