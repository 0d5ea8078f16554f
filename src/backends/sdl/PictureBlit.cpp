#include "backends/sdl/PictureBlit.hpp"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tempo {

namespace {

constexpr std::uint32_t kRedBlue = 0x00FF00FFu;

#if !defined(__SSE2__)
// p towards q by weight/256, all four channels at once (two in each half).
std::uint32_t Lerp(std::uint32_t p, std::uint32_t q, std::uint32_t weight) {
  const std::uint32_t rest = 256 - weight;
  const std::uint32_t rb = ((p & kRedBlue) * rest + (q & kRedBlue) * weight) >> 8;
  const std::uint32_t ag = (((p >> 8) & kRedBlue) * rest + ((q >> 8) & kRedBlue) * weight) >> 8;
  return (rb & kRedBlue) | ((ag & kRedBlue) << 8);
}
#endif

// Every channel times scale/256.
std::uint32_t Scale(std::uint32_t p, std::uint32_t scale) {
  const std::uint32_t rb = ((p & kRedBlue) * scale) >> 8;
  const std::uint32_t ag = (((p >> 8) & kRedBlue) * scale) >> 8;
  return (rb & kRedBlue) | ((ag & kRedBlue) << 8);
}

// A value that changes linearly across the output: at * pixel centre + offset.
struct Linear {
  float x = 0, y = 0, offset = 0;
  float Row(float centreY) const { return y * centreY + offset; }
};

// How much of a pixel whose centre lies `distance` pixels inside one edge of a band `width`
// pixels wide is covered by the band (a box filter across the band).
float BandCoverage(float distance, float width) {
  const float covered = std::min(distance + 0.5f, width) - std::max(distance - 0.5f, 0.0f);
  return std::clamp(covered, 0.0f, 1.0f);
}

struct Setup {
  Linear a, b;                   // 0..1 across the parallelogram, from corner0 along each side
  Linear tx, ty;                 // picture pixels, centres at whole numbers
  float widthA = 0, widthB = 0;  // the parallelogram's width across each pair of sides, in pixels
  bool withinPicture = false;    // every corner's uv within 0..1
};

// The linear functions of the output position, or false for a parallelogram with no area.
bool SetUp(const PremultipliedPixels& picture, const PictureQuad& q, Setup& s) {
  const Vec2 e1 = q.corner1 - q.corner0, e3 = q.corner3 - q.corner0;
  const float det = e1.x * e3.y - e1.y * e3.x;
  if (!(std::fabs(det) > 1e-6f)) return false;
  // a = cross(D, e3) / det, b = cross(e1, D) / det, with D the pixel's offset from corner0.
  s.a = {e3.y / det, -e3.x / det, 0};
  s.a.offset = -(s.a.x * q.corner0.x + s.a.y * q.corner0.y);
  s.b = {-e1.y / det, e1.x / det, 0};
  s.b.offset = -(s.b.x * q.corner0.x + s.b.y * q.corner0.y);
  s.widthA = std::fabs(det) / std::hypot(e3.x, e3.y);
  s.widthB = std::fabs(det) / std::hypot(e1.x, e1.y);
  const auto texels = [&](float uv0, float uv1, float uv3, float size) {
    const float along1 = (uv1 - uv0) * size, along3 = (uv3 - uv0) * size;
    return Linear{along1 * s.a.x + along3 * s.b.x, along1 * s.a.y + along3 * s.b.y,
                  uv0 * size - 0.5f + along1 * s.a.offset + along3 * s.b.offset};
  };
  const auto within = [](Vec2 uv) { return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1; };
  s.withinPicture =
      within(q.uv0) && within(q.uv1) && within(q.uv3) && within(q.uv1 + q.uv3 - q.uv0);
  s.tx = texels(q.uv0.x, q.uv1.x, q.uv3.x, static_cast<float>(picture.width));
  s.ty = texels(q.uv0.y, q.uv1.y, q.uv3.y, static_cast<float>(picture.height));
  return std::isfinite(s.tx.x + s.tx.y + s.tx.offset + s.ty.x + s.ty.y + s.ty.offset);
}

// Narrows [left, right) to the pixels whose centre may lie where `value` is within (lo, hi).
void NarrowSpan(const Linear& f, float row, float lo, float hi, float& left, float& right) {
  if (f.x == 0) {
    if (!(row > lo && row < hi)) right = left;
    return;
  }
  float from = (lo - row) / f.x, to = (hi - row) / f.x;
  if (from > to) std::swap(from, to);
  left = std::max(left, from - 1.5f);
  right = std::min(right, to + 1.5f);
}

constexpr int kFraction = 16;  // bits of fraction of the fixed-point picture coordinates
constexpr float kOne = 1 << kFraction;
constexpr std::int64_t kFixedOne = std::int64_t{1} << kFraction;

// A picture coordinate in fixed point for every pixel of a row: exact integers, so that a pixel
// gets the same value whichever pixel of the row drawing starts from.
struct FixedLine {
  std::int64_t atZero = 0, step = 0;
  std::int64_t At(int x) const { return atZero + step * x; }
};

FixedLine Fixed(const Linear& f, float centreY) {
  return {std::llround((f.Row(centreY) + f.x * 0.5f) * kOne), std::llround(f.x * kOne)};
}

#if defined(__SSE2__)
// Four channels of a pixel, a 16-bit lane each; and back.
__m128i Widen(std::uint32_t p) {
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128());
}
std::uint32_t Narrow(__m128i channels) {
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(channels, channels)));
}
// p * (256 - weight) + q * weight, over 256, in every lane: products and sums stay below 2^16,
// so this rounds exactly as Lerp does.
__m128i LerpLanes(__m128i p, __m128i q, std::uint32_t weight) {
  const __m128i rest = _mm_set1_epi16(static_cast<short>(256 - weight));
  const __m128i by = _mm_set1_epi16(static_cast<short>(weight));
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, rest), _mm_mullo_epi16(q, by)), 8);
}
#endif

// The four texels filtered, weights 0..255 towards p10 (x) and p01 (y).
std::uint32_t Bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                       std::uint32_t wx, std::uint32_t wy) {
#if defined(__SSE2__)
  // The top pair in the low half, the bottom pair in the high half: one blend across for both.
  const __m128i zero = _mm_setzero_si128();
  const __m128i left =
      _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p01), static_cast<int>(p00)), zero);
  const __m128i right =
      _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p11), static_cast<int>(p10)), zero);
  const __m128i rows = LerpLanes(left, right, wx);
  return Narrow(LerpLanes(rows, _mm_unpackhi_epi64(rows, rows), wy));
#else
  return Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy);
#endif
}

// The picture at a fixed-point position within [-1, width - 1] x [-1, height - 1] (the border
// repeats the edge pixels), filtered between the four nearest pixels.
inline std::uint32_t SampleWithin(const PremultipliedPixels& picture, std::int64_t tx,
                                  std::int64_t ty) {
  const auto x0 = static_cast<int>(tx >> kFraction), y0 = static_cast<int>(ty >> kFraction);
  const std::uint32_t* row0 = picture.pixels + static_cast<std::ptrdiff_t>(y0) * picture.pitch;
  const std::uint32_t* row1 = row0 + picture.pitch;
  const std::uint32_t p00 = row0[x0], p10 = row0[x0 + 1], p01 = row1[x0], p11 = row1[x0 + 1];
  // Most of a part is one flat colour or nothing at all: no filtering to do there.
  if (p00 == p10 && p01 == p11 && p00 == p01) return p00;
  const auto wx = static_cast<std::uint32_t>(tx >> (kFraction - 8)) & 0xFFu;
  const auto wy = static_cast<std::uint32_t>(ty >> (kFraction - 8)) & 0xFFu;
  return Bilinear(p00, p10, p01, p11, wx, wy);
}

// The same anywhere, the edge pixels repeated beyond the edge: the position is clamped first,
// which gives what the border gives where both apply.
std::uint32_t Sample(const PremultipliedPixels& picture, std::int64_t tx, std::int64_t ty) {
  const std::int64_t maxX = static_cast<std::int64_t>(picture.width - 1) << kFraction;
  const std::int64_t maxY = static_cast<std::int64_t>(picture.height - 1) << kFraction;
  return SampleWithin(picture, std::clamp<std::int64_t>(tx, -kFixedOne, maxX),
                      std::clamp<std::int64_t>(ty, -kFixedOne, maxY));
}

std::uint32_t TintColour(std::uint32_t p, const SDL_Color& tint) {
  const auto channel = [&](int shift, Uint8 by) {
    const std::uint32_t value = (p >> shift) & 0xFFu;
    return ((value * (by + (by >> 7u))) >> 8) << shift;
  };
  return (p & 0xFF000000u) | channel(16, tint.r) | channel(8, tint.g) | channel(0, tint.b);
}

std::uint32_t Over(std::uint32_t source, std::uint32_t below) {
  if (source >= 0xFF000000u) return source;
#if defined(__SSE2__)
  const __m128i rest = _mm_set1_epi16(static_cast<short>(256 - (source >> 24)));
  return source + Narrow(_mm_srli_epi16(_mm_mullo_epi16(Widen(below), rest), 8));
#else
  return source + Scale(below, 256 - (source >> 24));
#endif
}

// The pixels of a row whose centres lie `inset` pixels inside both pairs of sides: there the
// parallelogram covers them wholly.
void InnerSpan(const Setup& s, float centreY, int& left, int& right) {
  float from = -1e9f, to = 1e9f;
  const auto narrow = [&](const Linear& f, float width) {
    const float lo = 0.5f / width + 1e-4f, hi = 1 - lo;
    const float row = f.Row(centreY);
    if (!(lo < hi)) return void(to = from);
    if (f.x == 0) {
      if (!(row >= lo && row <= hi)) to = from;
      return;
    }
    float a = (lo - row) / f.x, b = (hi - row) / f.x;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
  };
  narrow(s.a, s.widthA);
  narrow(s.b, s.widthB);
  // Pixels whose centre x + 0.5 lies within [from, to].
  left = static_cast<int>(std::ceil(std::clamp(from - 0.5f, -1e8f, 1e8f)));
  right = static_cast<int>(std::floor(std::clamp(to - 0.5f, -1e8f, 1e8f))) + 1;
  if (right < left) right = left;
}

struct RowPainter {
  const PremultipliedPixels& picture;
  const Setup& s;
  bool white;
  SDL_Color tint;
  std::uint32_t alpha;  // the tint's, 0..256
  FixedLine tx, ty;

  std::uint32_t Texel(int x) const {
    std::uint32_t texel = Sample(picture, tx.At(x), ty.At(x));
    if (texel != 0 && !white) texel = TintColour(texel, tint);
    return texel;
  }
  // Pixels wholly covered: where the corners' uv are within the picture, so are theirs.
  void Inner(int from, int to, std::uint32_t* out) const {
    if (from >= to) return;
    if (!s.withinPicture) {
      return Covered(from, to, out,
                     [&](std::int64_t u, std::int64_t v) { return Sample(picture, u, v); });
    }
    const auto within = [&](std::int64_t u, std::int64_t v) { return SampleWithin(picture, u, v); };
    if (!white) return Covered(from, to, out, within);
    if (alpha < 256) return Covered<false>(from, to, out, within);
    Covered<false, false>(from, to, out, within);
  }
  // The picture coordinates stepped along the row: exact integers, the values At gives.
  template <bool kTinted = true, bool kFaded = true, class TexelAt>
  void Covered(int from, int to, std::uint32_t* out, TexelAt texelAt) const {
    std::int64_t u = tx.At(from), v = ty.At(from);
    for (int x = from; x < to; ++x, u += tx.step, v += ty.step) {
      std::uint32_t texel = texelAt(u, v);
      if (texel == 0) continue;
      if (kTinted && !white) texel = TintColour(texel, tint);
      if (kFaded && alpha < 256) texel = Scale(texel, alpha);
      out[x] = Over(texel, out[x]);
    }
  }
  // Pixels near an edge, weighted by the share covered.
  void Edge(int from, int to, float rowA, float rowB, std::uint32_t* out) const {
    for (int x = from; x < to; ++x) {
      const float centreX = static_cast<float>(x) + 0.5f;
      const float a = rowA + s.a.x * centreX, b = rowB + s.b.x * centreX;
      const float coverage =
          BandCoverage(a * s.widthA, s.widthA) * BandCoverage(b * s.widthB, s.widthB);
      if (!(coverage > 0)) continue;
      std::uint32_t texel = Texel(x);
      if (texel == 0) continue;
      texel = Scale(texel, static_cast<std::uint32_t>(coverage * static_cast<float>(alpha) + 0.5f));
      out[x] = Over(texel, out[x]);
    }
  }
};

void BlitRow(const PremultipliedPixels& picture, const Setup& s, const BlitTarget& target, int y,
             int left, int right, std::uint32_t* out) {
  const float centreY = static_cast<float>(y) + 0.5f;
  const bool white = target.tint.r == 255 && target.tint.g == 255 && target.tint.b == 255;
  const RowPainter row{picture,
                       s,
                       white,
                       target.tint,
                       static_cast<std::uint32_t>(target.tint.a + (target.tint.a >> 7u)),
                       Fixed(s.tx, centreY),
                       Fixed(s.ty, centreY)};
  int innerLeft = 0, innerRight = 0;
  InnerSpan(s, centreY, innerLeft, innerRight);
  innerLeft = std::clamp(innerLeft, left, right);
  innerRight = std::clamp(innerRight, innerLeft, right);
  const float rowA = s.a.Row(centreY), rowB = s.b.Row(centreY);
  row.Edge(left, innerLeft, rowA, rowB, out);
  row.Inner(innerLeft, innerRight, out);
  row.Edge(innerRight, right, rowA, rowB, out);
}

}  // namespace

void BlitPictureQuad(const PremultipliedPixels& picture, const PictureQuad& quad,
                     const BlitTarget& target) {
  if (!picture.pixels || picture.width < 1 || picture.height < 1 || target.tint.a == 0) return;
  Setup s;
  if (!SetUp(picture, quad, s)) return;
  // Thinner than this, a part covers no pixel by as much as half a step of 255.
  constexpr float kThinnest = 1.0f / 512;
  if (s.widthA < kThinnest || s.widthB < kThinnest) return;
  const Vec2 corner2 = quad.corner1 + quad.corner3 - quad.corner0;
  const float xs[4] = {quad.corner0.x, quad.corner1.x, corner2.x, quad.corner3.x};
  const float ys[4] = {quad.corner0.y, quad.corner1.y, corner2.y, quad.corner3.y};
  const auto [minY, maxY] = std::minmax_element(ys, ys + 4);
  const SDL_Rect& clip = target.clip;
  const int top = std::max(clip.y, static_cast<int>(std::floor(std::max(*minY, -1e6f))) - 1);
  const int bottom =
      std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::min(*maxY, 1e6f))) + 1);
  const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
  const float clipLeft = std::max(static_cast<float>(clip.x), std::floor(*minX) - 1);
  const float clipRight = std::min(static_cast<float>(clip.x + clip.w), std::ceil(*maxX) + 1);
  auto* rows = static_cast<Uint8*>(target.surface->pixels);
  // Half a pixel beyond each side, in the units of a and b, still touches a pixel.
  const float reachA = 0.5f / s.widthA, reachB = 0.5f / s.widthB;
  for (int y = top; y < bottom; ++y) {
    const float centreY = static_cast<float>(y) + 0.5f;
    float left = clipLeft, right = clipRight;
    NarrowSpan(s.a, s.a.Row(centreY), -reachA, 1 + reachA, left, right);
    NarrowSpan(s.b, s.b.Row(centreY), -reachB, 1 + reachB, left, right);
    if (!(left < right)) continue;
    const int from = std::max(clip.x, static_cast<int>(std::floor(left)));
    const int to = std::min(clip.x + clip.w, static_cast<int>(std::ceil(right)));
    auto* out = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) *
                                                            target.surface->pitch);
    BlitRow(picture, s, target, y, from, to, out);
  }
}

}  // namespace tempo
