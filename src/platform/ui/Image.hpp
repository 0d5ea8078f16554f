#pragma once

#include <string>

#include "platform/Math.hpp"
#include "platform/Tweens.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Graphic.hpp"

namespace tempo {

// A picture drawn in its object's layout rectangle, tinted by a colour. Fully transparent, it
// draws nothing but still catches the pointer while raycastTarget is on.
//
// With `slicedEnds` [left, right], the picture is drawn in three slices: its left and right ends,
// that many picture pixels wide, keep their shape at one picture pixel per layout unit, and only
// the middle stretches, so a rounded bar stays rounded at any width. A rectangle narrower than
// both ends shows the outer part of each end (the left end's left part, the right end's right
// part) in proportion to their widths, unstretched.
class Image : public ComponentOf<Image, Graphic> {
 public:
  using KindClass = Image;  // what kKind stands for (a derived class is not it)
  static constexpr std::uint16_t kKind = component_kind::kImage;
  Image() { this->AddKind(kKind); }
  std::string_view TypeName() const override { return "Image"; }

  std::string sprite;  // picture name; empty draws a plain rectangle in the colour
  Color color;
  Vec2 slicedEnds;  // picture pixels; [0, 0] stretches the whole picture

  void Paint(Painter& painter, const PaintPlacement& placement) override;

  void BindFields(FieldBinder& b) override {
    b.Field("sprite", sprite);
    b.Field("color", color);
    b.Field("slicedEnds", slicedEnds);
    b.Field("raycastTarget", raycastTarget);
  }

  static const TweenProperty kAlpha;
  TweenSpec FadeAlphaTo(float alpha, float duration);
};

}  // namespace tempo
