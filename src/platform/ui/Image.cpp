#include "platform/ui/Image.hpp"

namespace tempo {

void Image::Paint(Painter& painter, const PaintPlacement& placement) {
  if (color.a <= 0) return;
  painter.DrawImage(sprite, placement.pixels, color);
}

const TweenProperty Image::kAlpha{
    "alpha",
    [](Component& c) {
      return Vec2{static_cast<Image&>(c).color.a, 0};
    },
    [](Component& c, Vec2 v) { static_cast<Image&>(c).color.a = v.x; }};

TweenSpec Image::FadeAlphaTo(float alpha, float duration) {
  return TweenSpec::Of(*this, kAlpha, {alpha, 0}, false, duration);
}

}  // namespace tempo
