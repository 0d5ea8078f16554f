#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

namespace tempo {

namespace {

// Three quads side by side: left end, stretched middle, right end. Their edges lie on whole
// output pixels: the software renderer copies an upright quad as a rectangle whose position and
// width it cuts to whole pixels one by one, which would leave a column between two slices.
void PaintThreeSlices(Painter& painter, const std::string& sprite, Size picture, Vec2 ends,
                      const PaintPlacement& placement, Color color) {
  const Rect& r = placement.pixels;
  const float unit = placement.unitPixels.x;
  float left = ends.x * unit, right = ends.y * unit;
  if (left + right > r.width) {
    const float share = r.width / (left + right);
    left *= share;
    right *= share;
  }
  const float x0 = std::round(r.x), x3 = std::round(r.x + r.width);
  const float x1 = std::min(x3, std::round(r.x + left));
  const float x2 = std::max(x1, std::round(r.x + r.width - right));
  const float perPixel = 1 / (unit * static_cast<float>(picture.width));  // u per output pixel
  const float xs[4] = {x0, x1, x2, x3};
  const float us[4] = {0, (x1 - x0) * perPixel, 1 - (x3 - x2) * perPixel, 1};
  PaintVertex vertices[8];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = {{xs[i], r.y}, {us[i], 0}, color};
    vertices[4 + i] = {{xs[i], r.y + r.height}, {us[i], 1}, color};
  }
  const int indices[] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6};
  painter.DrawTriangles(sprite, vertices, indices);
}

}  // namespace

void Image::Paint(Painter& painter, const PaintPlacement& placement) {
  if (color.a <= 0) return;
  const bool sliced = (slicedEnds.x > 0 || slicedEnds.y > 0) && !sprite.empty() &&
                      placement.pixels.width >= 0 && placement.unitPixels.x > 0;
  if (sliced) {
    if (const std::optional<Size> picture = painter.PictureSize(sprite)) {
      if (placement.pixels.width > 0)
        PaintThreeSlices(painter, sprite, *picture, slicedEnds, placement, color);
      return;
    }
  }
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
