/*
 * Hands a label to the painter, its font size scaled to output pixels.
 */
#include "platform/ui/Text.hpp"

namespace tempo {

void Text::Paint(Painter& painter, const PaintPlacement& placement) {
  // An empty text still goes through when it has a caret to show.
  if (color.a <= 0 || (text.empty() && !caret)) return;
  TextStyle style;
  style.pixelHeight = fontSize * placement.pixelsPerUnit;
  style.color = color;
  style.align = alignment;
  style.language = language;
  style.oneLine = fieldLine;
  style.caret = caret;
  painter.DrawText(text, placement.pixels, style);
}

}  // namespace tempo
