#pragma once

#include <string>

#include "platform/Math.hpp"
#include "platform/ui/Graphic.hpp"

namespace tempo {

// A line (or a wrapped paragraph) of UTF-8 text laid out inside its object's rectangle.
// Labels let the pointer through unless raycastTarget is switched on.
class Text : public ComponentOf<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }
  std::string_view TypeName() const override { return "Text"; }
  void BindFields(FieldBinder& b) override;

  std::string text;
  float fontSize = 36;  // the height of a line, in layout units
  Color color{0, 0, 0, 1};
  TextAlign alignment = TextAlign::Left;

  void Paint(Painter& painter, const PaintPlacement& placement) override;
};

}  // namespace tempo
