#pragma once

// A small vector painter for the game's own pictures: shapes are signed distance functions
// (negative inside), filled with one pixel of anti-aliasing onto a float RGBA canvas. Everything
// is plain arithmetic on the pixel grid, so the same program always paints the same bytes.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace contentgen {

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float s) {
  return {a.x * s, a.y * s};
}
inline float Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
inline float Length(Vec a) {
  return std::sqrt(Dot(a, a));
}
// The point at `degrees` on a circle (0 to the right, 90 down: the picture's y points down).
inline Vec OnCircle(Vec centre, float radius, float degrees) {
  const float r = degrees * 3.14159265f / 180.f;
  return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};
Rgba Hex(unsigned rgb, float alpha = 1.f);
Rgba Mix(Rgba a, Rgba b, float t);
inline Rgba Darker(Rgba c, float f = 0.7f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}
inline Rgba Lighter(Rgba c, float t = 0.4f) {
  return Mix(c, Rgba{1, 1, 1, c.a}, t);
}

struct Box {
  float x0, y0, x1, y1;
  Box Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

// --- shapes: Distance() in pixels, negative inside; Bounds() encloses the inside.

struct Circle {
  Vec c;
  float r;
  float Distance(Vec p) const { return Length(p - c) - r; }
  Box Bounds() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

struct Ellipse {
  Vec c;
  float rx, ry;
  float Distance(Vec p) const;
  Box Bounds() const { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
};

// An axis-aligned rectangle with rounded corners; x, y is its top-left corner.
struct RoundBox {
  float x, y, w, h, radius = 0;
  float Distance(Vec p) const;
  Box Bounds() const { return {x, y, x + w, y + h}; }
};

// A thick segment with round ends: limbs, strokes, pencil lines.
struct Capsule {
  Vec a, b;
  float r;
  float Distance(Vec p) const;
  Box Bounds() const {
    return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
            std::max(a.y, b.y) + r};
  }
};

// A closed polygon (either winding, even-odd inside).
struct Polygon {
  std::vector<Vec> points;
  float Distance(Vec p) const;
  Box Bounds() const;
};

// A ring: the band between two radii, optionally only from one angle to another (degrees,
// clockwise on the picture since y points down).
struct Ring {
  Vec c;
  float r, thickness;
  float fromDeg = 0, toDeg = 360;
  float Distance(Vec p) const;
  Box Bounds() const {
    return {c.x - r - thickness, c.y - r - thickness, c.x + r + thickness, c.y + r + thickness};
  }
};

template <class A, class B>
struct Union {
  A a;
  B b;
  float Distance(Vec p) const { return std::min(a.Distance(p), b.Distance(p)); }
  Box Bounds() const {
    const Box p = a.Bounds(), q = b.Bounds();
    return {std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1), std::max(p.y1, q.y1)};
  }
};

// `a` with `b` cut out of it.
template <class A, class B>
struct Cut {
  A a;
  B b;
  float Distance(Vec p) const { return std::max(a.Distance(p), -b.Distance(p)); }
  Box Bounds() const { return a.Bounds(); }
};

Polygon Star(Vec centre, float outer, float inner, int points, float rotationDeg = -90);
Polygon Heart(Vec centre, float size);
Polygon Triangle(Vec a, Vec b, Vec c);
Polygon RegularPolygon(Vec centre, float radius, int sides, float rotationDeg = -90);

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }

  // Lays `c` over the pixel with the given coverage (0..1).
  void Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* d = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float sa = std::clamp(c.a * coverage, 0.f, 1.f);
    if (sa <= 0) return;
    if (sa >= 1) {
      d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = 1;
      return;
    }
    const float da = d[3] * (1 - sa);
    const float out = sa + da;
    d[0] = (c.r * sa + d[0] * da) / out;
    d[1] = (c.g * sa + d[1] * da) / out;
    d[2] = (c.b * sa + d[2] * da) / out;
    d[3] = out;
  }
  Rgba Pixel(int x, int y) const;

  void FillRect(float x, float y, float w, float h, Rgba c);
  void FillVerticalGradient(float x, float y, float w, float h, Rgba top, Rgba bottom);

  template <class Shape>
  void Fill(const Shape& shape, Rgba c) {
    PaintShape(
        shape.Bounds().Grown(1), [&](Vec p) { return shape.Distance(p); }, [&](Vec) { return c; });
  }
  // Filled with a vertical gradient across the shape's bounds.
  template <class Shape>
  void FillGradient(const Shape& shape, Rgba top, Rgba bottom) {
    const Box b = shape.Bounds();
    PaintShape(
        b.Grown(1), [&](Vec p) { return shape.Distance(p); },
        [&](Vec p) {
          return Mix(top, bottom, std::clamp((p.y - b.y0) / (b.y1 - b.y0), 0.f, 1.f));
        });
  }
  // A band of `width` pixels along the outline.
  template <class Shape>
  void Stroke(const Shape& shape, Rgba c, float width) {
    PaintShape(
        shape.Bounds().Grown(width + 1),
        [&](Vec p) { return std::abs(shape.Distance(p)) - width / 2; }, [&](Vec) { return c; });
  }
  // Comic style: the fill with an ink line of `line` pixels around it.
  template <class Shape>
  void FillOutlined(const Shape& shape, Rgba fill, Rgba ink, float line) {
    PaintShape(
        shape.Bounds().Grown(line + 1), [&](Vec p) { return shape.Distance(p) - line; },
        [&](Vec) { return ink; });
    Fill(shape, fill);
  }
  // A soft round light: full alpha at the centre, none at `radius`.
  void Glow(Vec centre, float radius, Rgba c);
  // An oval glow with these half-width and half-height, fading out before it reaches them.
  void Glow(Vec centre, Vec radii, Rgba c);

  // Lays another canvas (or text) over this one with its top-left corner at x, y.
  void Draw(const Canvas& other, int x, int y, float opacity = 1.f);
  // Lays an 8-bit coverage mask over this one in colour `c`.
  void DrawMask(const unsigned char* alpha, int pitch, int w, int h, int x, int y, Rgba c);

  // 8-bit RGBA, rounded; what the PNG holds.
  std::vector<unsigned char> Bytes() const;

 private:
  static float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

  // Visits the pixels of `box` in tiles: a tile whose centre lies far enough outside the shape is
  // skipped and one far enough inside is filled without asking the distance of every pixel. The
  // margin allows for distance functions that are only close to exact (the ellipse's).
  template <class DistanceFn, class ColourFn>
  void PaintShape(Box box, DistanceFn distance, ColourFn colour) {
    constexpr int kTile = 8;
    constexpr float kMargin = kTile * 0.7072f * 1.5f + 1.f;
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(box.x1)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(box.y1)) + 1);
    for (int ty = y0; ty < y1; ty += kTile)
      for (int tx = x0; tx < x1; tx += kTile) {
        const int ex = std::min(tx + kTile, x1), ey = std::min(ty + kTile, y1);
        const float d = distance(Vec{(tx + ex) * 0.5f, (ty + ey) * 0.5f});
        if (d > kMargin) continue;
        const bool inside = d < -kMargin;
        for (int y = ty; y < ey; ++y)
          for (int x = tx; x < ex; ++x) {
            const Vec p{x + 0.5f, y + 0.5f};
            const float cov = inside ? 1.f : Coverage(distance(p));
            if (cov > 0) Blend(x, y, colour(p), cov);
          }
      }
  }
  template <class CoverageFn, class ColourFn>
  void Paint(Box box, CoverageFn coverage, ColourFn colour) {
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(box.x1)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(box.y1)) + 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Vec p{x + 0.5f, y + 0.5f};
        const float cov = coverage(p);
        if (cov > 0) Blend(x, y, colour(p), cov);
      }
  }

  int width_, height_;
  std::vector<float> rgba_;
};

// Writes 8-bit RGBA pixels as a PNG file through SDL_image.
bool SavePng(const std::filesystem::path& file, std::vector<unsigned char>& rgba, int width,
             int height);

}  // namespace contentgen
