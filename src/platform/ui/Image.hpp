#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Tweens.hpp"
#include "platform/screens/FieldBinder.hpp"

namespace tempo {

// A picture drawn in its object's layout rectangle, tinted by a colour.
class Image : public ComponentOf<Image> {
 public:
  std::string_view TypeName() const override { return "Image"; }

  std::string sprite;  // picture name; empty draws a plain rectangle in the colour
  Color color;
  bool raycastTarget = true;  // takes pointer events

  void BindFields(FieldBinder& b) {
    b.Field("sprite", sprite);
    b.Field("color", color);
    b.Field("raycastTarget", raycastTarget);
  }

  static const TweenProperty kAlpha;
  TweenSpec FadeAlphaTo(float alpha, float duration);
};

}  // namespace tempo
