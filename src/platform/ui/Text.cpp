#include "platform/ui/Text.hpp"

namespace tempo {

void Text::Paint(Painter& painter, const PaintPlacement& placement) {
  if (color.a <= 0 || text.empty()) return;
  painter.DrawText(text, placement.pixels, fontSize * placement.pixelsPerUnit, color, alignment);
}

}  // namespace tempo
