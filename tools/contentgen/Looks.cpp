#include "Looks.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen {

namespace {

const Rgba kHalo = Hex(0xfff06a);
constexpr int kHaloReach = 5;     // pixels of solid halo around the shape
constexpr int kHaloSoftness = 3;  // pixels over which it fades out
constexpr float kHoverLight = 0.2f;
constexpr float kPressedDark = 0.78f;
constexpr float kPressedScale = 0.95f;
constexpr float kPressedDrop = 0.025f;  // of the picture's height

using Plane = std::vector<float>;

// One pass of a separable filter along x (or y): each value from its `reach` neighbours.
template <class Combine>
Plane Pass(const Plane& in, int w, int h, bool alongX, int reach, Combine combine) {
  Plane out(in.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float value = 0;
      for (int k = -reach; k <= reach; ++k) {
        const int sx = alongX ? std::clamp(x + k, 0, w - 1) : x;
        const int sy = alongX ? y : std::clamp(y + k, 0, h - 1);
        value = combine(value, in[static_cast<std::size_t>(sy) * w + sx]);
      }
      out[static_cast<std::size_t>(y) * w + x] = value;
    }
  return out;
}

// The picture's alpha grown by kHaloReach and softened by kHaloSoftness.
Plane HaloMask(const Canvas& c) {
  const int w = c.width(), h = c.height();
  Plane alpha(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y) * w + x] = c.Pixel(x, y).a;
  auto grow = [](float a, float b) { return std::max(a, b); };
  const float share = 1.f / (2 * kHaloSoftness + 1);
  auto soften = [share](float a, float b) { return a + b * share; };
  alpha = Pass(alpha, w, h, true, kHaloReach, grow);
  alpha = Pass(alpha, w, h, false, kHaloReach, grow);
  alpha = Pass(alpha, w, h, true, kHaloSoftness, soften);
  return Pass(alpha, w, h, false, kHaloSoftness, soften);
}

// The picture's colour at a point between pixels, weighted by alpha so that the transparent
// surroundings do not darken its edge.
Rgba Sample(const Canvas& c, float fx, float fy) {
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  float r = 0, g = 0, b = 0, a = 0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int x = x0 + i, y = y0 + j;
      if (x < 0 || y < 0 || x >= c.width() || y >= c.height()) continue;
      const float weight = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
      const Rgba p = c.Pixel(x, y);
      r += p.r * p.a * weight, g += p.g * p.a * weight, b += p.b * p.a * weight;
      a += p.a * weight;
    }
  if (a <= 0) return {0, 0, 0, 0};
  return {r / a, g / a, b / a, a};
}

}  // namespace

Canvas HoverLook(const Canvas& normal) {
  const int w = normal.width(), h = normal.height();
  const Plane halo = HaloMask(normal);
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Faded out towards the picture's edges, so that a narrow margin shows no cut.
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      const float fade = std::min(1.f, (edge + 0.5f) / kHaloSoftness);
      const float glow = std::min(1.f, halo[static_cast<std::size_t>(y) * w + x]);
      out.Blend(x, y, kHalo, glow * fade * 0.85f);
      const Rgba p = normal.Pixel(x, y);
      out.Blend(x, y, Lighter(p, kHoverLight), 1);
    }
  return out;
}

Canvas PressedLook(const Canvas& normal) {
  const int w = normal.width(), h = normal.height();
  const float cx = w / 2.f, cy = h / 2.f, drop = h * kPressedDrop;
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Where this pixel's centre comes from in the unpressed picture.
      const float sx = cx + (x + 0.5f - cx) / kPressedScale - 0.5f;
      const float sy = cy + (y + 0.5f - cy - drop) / kPressedScale - 0.5f;
      out.Blend(x, y, Darker(Sample(normal, sx, sy), kPressedDark), 1);
    }
  return out;
}

void SaveWithLooks(Studio& studio, const Canvas& normal, std::string_view name,
                   std::optional<Lang> lang, const std::string& shows, const std::string& what) {
  const std::string base(name);
  studio.Save(normal, base, lang, shows);
  studio.Save(HoverLook(normal), base + "_hover", lang,
              what + ", pointer over it: the same picture lighter, with a yellow halo.");
  studio.Save(PressedLook(normal), base + "_pressed", lang,
              what + ", held down: the same picture darker, a little smaller and lower.");
}

}  // namespace contentgen
