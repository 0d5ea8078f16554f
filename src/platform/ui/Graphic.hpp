#pragma once

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/ui/Painter.hpp"

namespace tempo {

// Where an element lands on the output: its layout rectangle in output pixels (origin top-left,
// y down) and how many output pixels one layout unit of the reference canvas covers.
struct PaintPlacement {
  Rect pixels;
  // Vertical pixels per layout unit, with every scale on the way: what text heights use.
  float pixelsPerUnit = 1;
  // Pixels per layout unit along x and y; they differ once a scale differs between the axes.
  Vec2 unitPixels{1, 1};
};

// A component that draws something in its object's layout rectangle. The screen is painted in
// tree order, so later siblings and children are drawn over earlier ones.
class Graphic : public Component {
 public:
  using KindClass = Graphic;  // what kKind stands for (a derived class is not it)
  static constexpr std::uint16_t kKind = component_kind::kGraphic;
  Graphic() { AddKind(kKind); }
  virtual void Paint(Painter& painter, const PaintPlacement& placement) = 0;

  // Whether the pointer can hit it: a hit graphic takes the pointer's events for its object (or
  // the control above it), and whatever lies below it gets nothing.
  bool raycastTarget = true;
};

}  // namespace tempo
