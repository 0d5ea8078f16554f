/*
 * Draws single icons by filling shapes in the caller's colour, without the ink outlines of the
 * figures. Points are offsets from the centre `c` in shares of the size `s`, with y pointing down,
 * so an icon scales freely. The functions are independent and keep no state; within one, later
 * fills lie on top. Book and Bubble derive a contrasting colour for their details by inverting the
 * given one.
 */
#include "Icons.hpp"

namespace contentgen::icons {

// Points come in pairs, two at the outer radius and two at the inner: i = 0, 1 are out, 2, 3 are
// in, and so on. The 32 points thus make eight flat-topped teeth. The hole is cut from the shape,
// so the background shows through.
void Gear(Canvas& canvas, Vec c, float s, Rgba colour) {
  Polygon teeth;
  for (int i = 0; i < 32; ++i) {
    const float a = i * 360.f / 32;
    const bool out = (i / 2) % 2 == 0;
    teeth.points.push_back(OnCircle(c, out ? s * 0.48f : s * 0.38f, a));
  }
  canvas.Fill(Cut<Polygon, Circle>{teeth, Circle{c, s * 0.16f}}, colour);
}

void Book(Canvas& canvas, Vec c, float s, Rgba colour) {
  for (float side : {-1.f, 1.f}) {
    // `side` mirrors the page, and the inner edges leave a gap of 0.08 s for the spine.
    const Polygon page{{c + Vec{side * s * 0.04f, -s * 0.3f}, c + Vec{side * s * 0.46f, -s * 0.36f},
                        c + Vec{side * s * 0.46f, s * 0.3f}, c + Vec{side * s * 0.04f, s * 0.36f}}};
    canvas.Fill(page, colour);
    for (int l = 0; l < 3; ++l) {
      const float y = -s * 0.16f + l * s * 0.14f;
      // Text lines tilt up towards the outer edge like the page's top. Their colour is inverted,
      // so a white page gets dark lines.
      canvas.Fill(Capsule{c + Vec{side * s * 0.12f, y}, c + Vec{side * s * 0.38f, y - s * 0.02f},
                          s * 0.018f},
                  Rgba{1 - colour.r, 1 - colour.g, 1 - colour.b, 0.6f});
    }
  }
}

void Globe(Canvas& canvas, Vec c, float s, Rgba colour) {
  const float r = s * 0.42f, t = s * 0.05f;
  canvas.Fill(Ring{c, r, t}, colour);
  canvas.Fill(Capsule{c - Vec{r, 0}, c + Vec{r, 0}, t / 2}, colour);
  canvas.Fill(Capsule{c - Vec{0, r}, c + Vec{0, r}, t / 2}, colour);
  // One ellipse minus a narrower one leaves a thin band, the curved meridians left and right of
  // the axis.
  canvas.Fill(
      Cut<Ellipse, Ellipse>{Ellipse{c, r * 0.5f + t / 2, r}, Ellipse{c, r * 0.5f - t / 2, r - t}},
      colour);
  // At half the radius up or down the circle is 0.866 r wide to each side, so 0.85 r makes the
  // parallels end at the ring.
  canvas.Fill(Capsule{c + Vec{-r * 0.85f, -r * 0.5f}, c + Vec{r * 0.85f, -r * 0.5f}, t / 2},
              colour);
  canvas.Fill(Capsule{c + Vec{-r * 0.85f, r * 0.5f}, c + Vec{r * 0.85f, r * 0.5f}, t / 2}, colour);
}

void Speaker(Canvas& canvas, Vec c, float s, Rgba colour) {
  canvas.Fill(Polygon{{c + Vec{-s * 0.42f, -s * 0.12f}, c + Vec{-s * 0.2f, -s * 0.12f},
                       c + Vec{0, -s * 0.34f}, c + Vec{0, s * 0.34f}, c + Vec{-s * 0.2f, s * 0.12f},
                       c + Vec{-s * 0.42f, s * 0.12f}}},
              colour);
  // Two sound waves, arcs of 90 degrees facing right, at radii 0.16 s and 0.32 s.
  for (int i = 1; i <= 2; ++i)
    canvas.Fill(Ring{c + Vec{s * 0.02f, 0}, s * 0.16f * i, s * 0.05f, -45, 45}, colour);
}

void Bubble(Canvas& canvas, Vec c, float s, Rgba colour) {
  // Body and tail are filled as one shape, so a translucent colour does not darken where they
  // overlap.
  canvas.Fill(Union<Ellipse, Polygon>{Ellipse{c - Vec{0, s * 0.06f}, s * 0.46f, s * 0.32f},
                                      Triangle(c + Vec{-s * 0.22f, s * 0.15f},
                                               c + Vec{-s * 0.02f, s * 0.2f},
                                               c + Vec{-s * 0.34f, s * 0.44f})},
              colour);
  for (int i = -1; i <= 1; ++i)
    canvas.Fill(Circle{c + Vec{i * s * 0.2f, -s * 0.06f}, s * 0.055f},
                Rgba{1 - colour.r, 1 - colour.g, 1 - colour.b, 1});
}

void DragUpDown(Canvas& canvas, Vec c, float s, Rgba colour) {
  const float t = s * 0.06f;
  canvas.Fill(Capsule{c + Vec{-s * 0.15f, -s * 0.3f}, c + Vec{-s * 0.15f, s * 0.3f}, t}, colour);
  canvas.Fill(Triangle(c + Vec{-s * 0.15f, -s * 0.48f}, c + Vec{-s * 0.32f, -s * 0.24f},
                       c + Vec{s * 0.02f, -s * 0.24f}),
              colour);
  canvas.Fill(Triangle(c + Vec{-s * 0.15f, s * 0.48f}, c + Vec{-s * 0.32f, s * 0.24f},
                       c + Vec{s * 0.02f, s * 0.24f}),
              colour);
  // A fingertip touching the screen.
  canvas.Fill(RoundBox{c.x + s * 0.12f, c.y - s * 0.2f, s * 0.2f, s * 0.5f, s * 0.1f}, colour);
  // A half ring over the fingertip: its centre is that of the finger's rounded end, 0.1 s below
  // the top.
  canvas.Fill(Ring{c + Vec{s * 0.22f, -s * 0.1f}, s * 0.16f, s * 0.04f, 180, 360}, colour);
}

void Play(Canvas& canvas, Vec c, float s, Rgba colour) {
  canvas.Fill(
      Triangle(c + Vec{-s * 0.3f, -s * 0.38f}, c + Vec{s * 0.4f, 0}, c + Vec{-s * 0.3f, s * 0.38f}),
      colour);
}

void FastForward(Canvas& canvas, Vec c, float s, Rgba colour) {
  // The first triangle ends at -0.02 s and the second starts at -0.04 s, so they just overlap and
  // leave no gap.
  for (float dx : {-0.22f, 0.18f})
    canvas.Fill(Triangle(c + Vec{(dx - 0.22f) * s, -s * 0.3f}, c + Vec{(dx + 0.2f) * s, 0},
                         c + Vec{(dx - 0.22f) * s, s * 0.3f}),
                colour);
}

void Reset(Canvas& canvas, Vec c, float s, Rgba colour) {
  canvas.Fill(Ring{c, s * 0.32f, s * 0.09f, -60, 220}, colour);
  // The arrowhead sits where the arc starts, so radius and angle must match the ring's. The arc
  // covers 280 degrees and leaves its gap at the top.
  const Vec tip = OnCircle(c, s * 0.32f, -60);
  canvas.Fill(Triangle(tip + Vec{-s * 0.22f, -s * 0.12f}, tip + Vec{s * 0.12f, -s * 0.2f},
                       tip + Vec{s * 0.02f, s * 0.18f}),
              colour);
}

void Close(Canvas& canvas, Vec c, float s, Rgba colour) {
  const float d = s * 0.3f;
  canvas.Fill(Capsule{c + Vec{-d, -d}, c + Vec{d, d}, s * 0.07f}, colour);
  canvas.Fill(Capsule{c + Vec{d, -d}, c + Vec{-d, d}, s * 0.07f}, colour);
}

void Check(Canvas& canvas, Vec c, float s, Rgba colour) {
  canvas.Fill(Capsule{c + Vec{-s * 0.32f, 0}, c + Vec{-s * 0.08f, s * 0.26f}, s * 0.08f}, colour);
  // Both strokes share the lower corner point, where their round ends form the joint.
  canvas.Fill(Capsule{c + Vec{-s * 0.08f, s * 0.26f}, c + Vec{s * 0.36f, -s * 0.28f}, s * 0.08f},
              colour);
}

void Arrow(Canvas& canvas, Vec c, float s, int direction, Rgba colour) {
  if (direction == 0) {
    canvas.Fill(
        Triangle(c + Vec{-s * 0.4f, -s * 0.2f}, c + Vec{s * 0.4f, -s * 0.2f}, c + Vec{0, s * 0.3f}),
        colour);
    return;
  }
  // The sign turns the triangle round, but the value also scales its length, so only -1 and 1 keep
  // the proportions.
  const float d = static_cast<float>(direction);
  canvas.Fill(Triangle(c + Vec{d * s * 0.3f, 0}, c + Vec{-d * s * 0.2f, -s * 0.4f},
                       c + Vec{-d * s * 0.2f, s * 0.4f}),
              colour);
}

}  // namespace contentgen::icons
