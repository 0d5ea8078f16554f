#pragma once

#include <string>

#include "platform/Math.hpp"
#include "platform/Tweens.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Graphic.hpp"

namespace tempo {

// A picture drawn in its object's layout rectangle, tinted by a colour. Fully transparent, it
// draws nothing but still catches the pointer while raycastTarget is on.
class Image : public ComponentOf<Image, Graphic> {
 public:
  std::string_view TypeName() const override { return "Image"; }

  std::string sprite;  // picture name; empty draws a plain rectangle in the colour
  Color color;

  void Paint(Painter& painter, const PaintPlacement& placement) override;

  void BindFields(FieldBinder& b) override {
    b.Field("sprite", sprite);
    b.Field("color", color);
    b.Field("raycastTarget", raycastTarget);
  }

  static const TweenProperty kAlpha;
  TweenSpec FadeAlphaTo(float alpha, float duration);
};

}  // namespace tempo
