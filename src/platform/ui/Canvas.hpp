#pragma once

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace tempo {

// The size of the reference canvas, in layout units, that every screen is laid out on.
inline constexpr Vec2 kReferenceCanvasSize{1920, 1080};

// Marks the root of a user interface. Its object's rectangle is the whole reference canvas,
// scaled uniformly to fit the main camera's viewport and centred in it; its own RectTransform, if
// it has one, is not used. Everything below it is laid out from there, in tree order. A Canvas
// below another canvas is an ordinary element of the outer one.
class Canvas : public ComponentOf<Canvas> {
 public:
  using KindClass = Canvas;  // what kKind stands for (a derived class is not it)
  static constexpr std::uint16_t kKind = component_kind::kCanvas;
  Canvas() { AddKind(kKind); }
  std::string_view TypeName() const override { return "Canvas"; }
};

}  // namespace tempo
