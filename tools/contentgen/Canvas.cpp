/*
 * Describes shapes as signed distances in pixels, negative inside and positive outside, and paints
 * them on a canvas of four floats per pixel, stored row by row from the top. Star, Heart and the
 * other builders only produce corner lists, so one polygon test serves them all. Colours stay
 * floats while layers are drawn. Bytes then makes the 8-bit copy that SavePng expects.
 */
#include "Canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace contentgen {

Rgba Hex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

// Alpha is mixed like the colours, and t is not clamped, so values outside 0 to 1 extrapolate.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// --- shapes

float Ellipse::Distance(Vec p) const {
  // Distance scaled by the gradient of the implicit function: exact on the axes, close enough
  // elsewhere for a one-pixel edge.
  const Vec d = p - c;
  const float k0 = Length({d.x / rx, d.y / ry});
  const float k1 = Length({d.x / (rx * rx), d.y / (ry * ry)});
  // At the centre k0 and k1 are both 0 and the division would give NaN; the nearest edge lies the
  // smaller radius away.
  if (k1 == 0) return -std::min(rx, ry);
  // With rx 10, ry 5 and a point 20 to the right, k0 is 2 and k1 is 0.2, giving 10.
  return k0 * (k0 - 1.f) / k1;
}

float RoundBox::Distance(Vec p) const {
  const float hw = w / 2, hh = h / 2;
  // A radius above half a side is cut down: a 100 x 20 box with radius 50 gets 10, a pill. Radius
  // 0 keeps square corners.
  const float rr = std::min({radius, hw, hh});
  const Vec q{std::abs(p.x - (x + hw)) - hw + rr, std::abs(p.y - (y + hh)) - hh + rr};
  const Vec outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - rr;
}

float Capsule::Distance(Vec p) const {
  const Vec pa = p - a, ba = b - a;
  const float len2 = Dot(ba, ba);
  // Clamping to the segment's ends gives round caps; a segment of no length becomes a circle.
  const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return Length(pa - ba * h) - r;
}

float Polygon::Distance(Vec p) const {
  const std::size_t n = points.size();
  // Too few corners enclose nothing, so every point counts as far outside.
  if (n < 3) return 1e9f;
  // Distances stay squared through the loop, leaving one square root at the end.
  float d = Dot(p - points[0], p - points[0]);
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec e = points[j] - points[i];
    const Vec w = p - points[i];
    const float len2 = Dot(e, e);
    const float h = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.f, 1.f) : 0.f;
    const Vec b = w - e * h;
    d = std::min(d, Dot(b, b));
    const bool up = points[i].y <= p.y, down = points[j].y > p.y;
    const bool cross = e.x * w.y > e.y * w.x;
    // Even-odd rule: an edge toggles the state only if it spans the point's height and passes on
    // one given side. The uneven <= and > keep a corner shared by two edges from counting twice.
    // Corner order doesn't matter.
    if ((up && down && cross) || (!up && !down && !cross)) inside = !inside;
  }
  return (inside ? -1.f : 1.f) * std::sqrt(d);
}

Box Polygon::Bounds() const {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vec& p : points) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

float Ring::Distance(Vec p) const {
  const Vec d = p - c;
  const float band = std::abs(Length(d) - r) - thickness / 2;
  if (toDeg - fromDeg >= 360) return band;
  // The angle is shifted into the 360 degrees starting at fromDeg, so one comparison suffices. For
  // an arc from 270 to 450, a point at 45 becomes 405 and is inside.
  float angle = std::atan2(d.y, d.x) * 180.f / 3.14159265f;
  while (angle < fromDeg) angle += 360;
  while (angle >= fromDeg + 360) angle -= 360;
  if (angle <= toDeg) return band;
  // Past the arc's ends, the distance to the nearer end point rounds off the stroke.
  const float toEnd =
      std::min(Length(p - OnCircle(c, r, fromDeg)), Length(p - OnCircle(c, r, toDeg)));
  return toEnd - thickness / 2;
}

Polygon Star(Vec centre, float outer, float inner, int points, float rotationDeg) {
  Polygon star;
  for (int i = 0; i < points * 2; ++i)
    star.points.push_back(
        OnCircle(centre, i % 2 == 0 ? outer : inner, rotationDeg + i * 180.f / points));
  return star;
}

Polygon Heart(Vec centre, float size) {
  // The classic parametric heart, scaled so that its width is about `size`.
  Polygon heart;
  // The curve is 32 units wide, so size 33 draws a heart 32 wide.
  const float s = size / 33.f;
  for (int i = 0; i < 96; ++i) {
    const float t = i * 2 * 3.14159265f / 96;
    const float x = 16 * std::pow(std::sin(t), 3.f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    heart.points.push_back({centre.x + x * s, centre.y - y * s});
  }
  return heart;
}

Polygon Triangle(Vec a, Vec b, Vec c) {
  return Polygon{{a, b, c}};
}

Polygon RegularPolygon(Vec centre, float radius, int sides, float rotationDeg) {
  Polygon polygon;
  for (int i = 0; i < sides; ++i)
    polygon.points.push_back(OnCircle(centre, radius, rotationDeg + i * 360.f / sides));
  return polygon;
}

// --- canvas

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * height * 4) {
  for (std::size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = fill.r;
    rgba_[i + 1] = fill.g;
    rgba_[i + 2] = fill.b;
    rgba_[i + 3] = fill.a;
  }
}

Rgba Canvas::Pixel(int x, int y) const {
  const float* d = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {d[0], d[1], d[2], d[3]};
}

void Canvas::FillRect(float x, float y, float w, float h, Rgba c) {
  Fill(RoundBox{x, y, w, h, 0}, c);
}

void Canvas::FillVerticalGradient(float x, float y, float w, float h, Rgba top, Rgba bottom) {
  FillGradient(RoundBox{x, y, w, h, 0}, top, bottom);
}

// Strength falls with the square of the closeness: full at the centre, a quarter halfway out,
// nothing at the radius.
void Canvas::Glow(Vec centre, float radius, Rgba c) {
  Paint(
      Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius},
      [&](Vec p) {
        const float t = 1.f - Length(p - centre) / radius;
        return t > 0 ? t * t : 0.f;
      },
      [&](Vec) { return c; });
}

void Canvas::Glow(Vec centre, Vec radii, Rgba c) {
  Paint(
      Box{centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y},
      [&](Vec p) {
        const Vec d{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
        const float t = 1.f - Length(d);
        return t > 0 ? t * t : 0.f;
      },
      [&](Vec) { return c; });
}

void Canvas::Draw(const Canvas& other, int x, int y, float opacity) {
  for (int sy = 0; sy < other.height_; ++sy)
    for (int sx = 0; sx < other.width_; ++sx) Blend(x + sx, y + sy, other.Pixel(sx, sy), opacity);
}

// pitch is the mask's bytes per row, which may exceed w.
void Canvas::DrawMask(const unsigned char* alpha, int pitch, int w, int h, int x, int y, Rgba c) {
  for (int sy = 0; sy < h; ++sy)
    for (int sx = 0; sx < w; ++sx) {
      const unsigned char a = alpha[sy * pitch + sx];
      if (a) Blend(x + sx, y + sy, c, a / 255.f);
    }
}

// Clamping comes first because converting an out-of-range float is undefined; adding 0.5 rounds,
// so 0.5 becomes 128.
std::vector<unsigned char> Canvas::Bytes() const {
  std::vector<unsigned char> bytes(rgba_.size());
  for (std::size_t i = 0; i < rgba_.size(); ++i)
    bytes[i] = static_cast<unsigned char>(std::clamp(rgba_[i], 0.f, 1.f) * 255.f + 0.5f);
  return bytes;
}

// Packing happens in the caller's buffer: after an opaque picture it no longer holds RGBA.
bool SavePng(const std::filesystem::path& file, std::vector<unsigned char>& rgba, int width,
             int height) {
  // An opaque picture is stored without its alpha channel: a quarter less to compress and load.
  bool opaque = true;
  for (std::size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
  if (opaque) {
    std::size_t to = 0;
    // The write index never passes the read index, so no byte is lost before it is copied.
    for (std::size_t from = 0; from < rgba.size(); from += 4) {
      rgba[to++] = rgba[from];
      rgba[to++] = rgba[from + 1];
      rgba[to++] = rgba[from + 2];
    }
  }
  // The surface borrows the vector's memory, which must stay alive and unresized until the surface
  // is freed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      rgba.data(), width, height, opaque ? 24 : 32, width * (opaque ? 3 : 4),
      opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace contentgen
