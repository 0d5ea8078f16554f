/*
 * Paints backdrops, comic-page furniture and button faces straight onto a Canvas, back to front:
 * later shapes cover earlier ones, so the order of the calls is part of each picture. The
 * full-canvas backdrops place things by fractions of width and height, while line widths, houses
 * and other small details are in fixed pixels. Scattered details come from generators created
 * inside each function with a fixed or given seed, so no state passes from one call to the next.
 * Shapes are combined before filling where one outline must run round them or a part must stay
 * open.
 */
#include "Scenery.hpp"

#include "Random.hpp"

namespace contentgen {

// Call this after the picture is painted, because it covers the outer 14 pixels. The cut fills
// just the 8-pixel margin and leaves the middle as it was.
void DrawPanelFrame(Canvas& canvas) {
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  const float margin = 8, line = 6;
  // White margin outside the ink line.
  canvas.Fill(Cut<RoundBox, RoundBox>{RoundBox{0, 0, w, h, 0},
                                      RoundBox{margin, margin, w - 2 * margin, h - 2 * margin, 0}},
              Hex(0xffffff));
  // The stroke's centre line lies 8 + 3 = 11 pixels in, so the 6-pixel line covers 8 to 14 and
  // begins where the white stops.
  canvas.Stroke(RoundBox{margin + line / 2, margin + line / 2, w - 2 * margin - line,
                         h - 2 * margin - line, 0},
                kInk, line);
}

void DrawNarration(Canvas& canvas, Fonts& fonts, Lang lang, std::string_view text, Box box) {
  // The box is drawn at the size given, whatever the length of the text, so the caller has to
  // choose one that fits. The shadow goes first, 6 pixels down and right, and the pale box then
  // covers most of it.
  const RoundBox shape{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, 6};
  canvas.Fill(RoundBox{shape.x + 6, shape.y + 6, shape.w, shape.h, 6}, Hex(0x000000, 0.25f));
  canvas.FillOutlined(shape, Hex(0xfff4b8), kInk, 4);
  DrawText(canvas, fonts, TextStyle{lang, 40, true, kInk},
           {box.x0 + 18, box.y0 + 10, box.x1 - 18, box.y1 - 10}, text);
}

Canvas SpeechBalloon(Fonts& fonts, Lang lang, std::string_view text, Rgba speaker, Tail tail,
                     int width, int height) {
  Canvas canvas(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float tailH = 46, pad = 10;
  // The four tails come down to two choices, top or bottom and left or right, and every coordinate
  // below follows from these two flags.
  const bool bottom = tail == Tail::BottomLeft || tail == Tail::BottomRight;
  const bool left = tail == Tail::BottomLeft || tail == Tail::TopLeft;
  // The body gives up 46 pixels of height on the tail's side. At the default 760 by 260 it is 740
  // by 194, from y = 10 to 204 with the tail below or from 56 to 250 with it above.
  const RoundBox body{pad, bottom ? pad : pad + tailH, w - 2 * pad, h - 2 * pad - tailH, 60};
  // The tail's base sits 4 pixels inside the body so that the two shapes overlap and leave no gap.
  const float baseY = bottom ? body.y + body.h - 4 : body.y + 4;
  const float tipY = bottom ? h - pad : pad;
  const float baseX = left ? w * 0.22f : w * 0.7f;
  const float tipX = left ? w * 0.12f : w * 0.84f;
  // Outlining the union draws the ink round balloon and tail together; outlined one by one, they
  // would show a line across the join.
  const Union<RoundBox, Polygon> balloon{
      body, Triangle({baseX, baseY}, {baseX + 60, baseY}, {tipX, tipY})};
  canvas.FillOutlined(balloon, Hex(0xffffff), kInk, 5);
  // The speaker's colour as a band inside the balloon's left edge.
  canvas.Fill(RoundBox{body.x + 22, body.y + 26, 14, body.h - 52, 7}, speaker);
  // The text starts at 50, which leaves 14 pixels after the colour band that ends at 22 + 14 = 36.
  DrawText(canvas, fonts, TextStyle{lang, 44, true, kInk, {0, 0, 0, 0}, 0, 1.25f},
           {body.x + 50, body.y + 14, body.x + body.w - 30, body.y + body.h - 14}, text);
  return canvas;
}

void PaintDuskTown(Canvas& canvas) {
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  // The sky reaches down to 75% of the height and the ground starts at 72%, so the overlap hides
  // the seam.
  canvas.FillVerticalGradient(0, 0, w, h * 0.75f, Hex(0x4a3a8a), Hex(0xff9a5a));
  canvas.Glow({w * 0.72f, h * 0.62f}, h * 0.5f, Hex(0xffd27a, 0.6f));
  canvas.Fill(Circle{{w * 0.72f, h * 0.64f}, h * 0.09f}, Hex(0xffe6a0));
  DrawStars(canvas, {0, 0, w, h * 0.3f}, 40, 10, 11);
  // Two rows of houses, the far one darker.
  Random random(5);
  // The row starts left of the canvas so that it doesn't begin with a gap at the edge. The step is
  // drawn separately from the house's own measures, which makes the spacing uneven.
  for (float x = -40; x < w; x += random.Range(150, 210))
    DrawHouse(canvas, x, h * 0.72f, random.Range(120, 170), random.Range(140, 220), Hex(0x6a5a9a),
              Hex(0x4a3a7a), random.Unit() < 0.6f);
  // This strip has to come between the two rows: it covers the ground under the far houses and
  // lies behind the near ones.
  canvas.FillRect(0, h * 0.72f, w, h * 0.28f, Hex(0x3a2f5a));
  for (float x = -60; x < w; x += random.Range(230, 300))
    DrawHouse(canvas, x, h * 0.9f, random.Range(190, 240), random.Range(190, 260), Hex(0xe8a070),
              Hex(0xb0503a), true);
  canvas.FillRect(0, h * 0.9f, w, h * 0.1f, Hex(0x5a4a4a));
  // A string of lanterns across the street, hanging from one long arc.
  const Vec arcCentre{w / 2, -h * 1.55f};
  // The centre is 1.55 heights above the canvas and the radius 1.9 heights, so the arc's lowest
  // point, at 90 degrees, hangs at 0.35 of the height. Its ends at 62 and 118 degrees lie equally
  // far to each side.
  const float arcRadius = h * 1.9f;
  canvas.Stroke(Ring{arcCentre, arcRadius, 4, 62, 118}, kInk, 4);
  for (int i = 0; i < 9; ++i) {
    // Nine lanterns from 64 to 116 degrees, 6.5 apart, with the fifth at 90 in the middle. This
    // keeps them 2 degrees inside the ends of the string.
    const Vec top = OnCircle(arcCentre, arcRadius, 64 + i * 6.5f);
    DrawLantern(canvas, top, 46, i % 2 ? Hex(0xff6f6f) : Hex(0xffd05a));
  }
  // Music in the air.
  Random notes(23);
  for (int i = 0; i < 9; ++i)
    DrawNote(canvas, {notes.Range(w * 0.05f, w * 0.95f), notes.Range(h * 0.12f, h * 0.55f)},
             notes.Range(50, 90), i % 2 ? Hex(0xffffff) : Hex(0xfff0a0), i % 3 == 0);
}

void PaintTownSquare(Canvas& canvas) {
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  canvas.FillVerticalGradient(0, 0, w, h * 0.6f, Hex(0x7ac8ff), Hex(0xd8f0ff));
  for (int i = 0; i < 4; ++i) {  // clouds
    // The clouds stand at 0.12, 0.38, 0.64 and 0.90 of the width, and every second one hangs a
    // tenth of the height lower.
    const Vec c{w * (0.12f + i * 0.26f), h * (0.12f + (i % 2) * 0.1f)};
    canvas.Fill(Ellipse{c, 110, 40}, Hex(0xffffff, 0.9f));
    canvas.Fill(Circle{c + Vec{-40, -25}, 45}, Hex(0xffffff, 0.9f));
    canvas.Fill(Circle{c + Vec{30, -35}, 55}, Hex(0xffffff, 0.9f));
  }
  Random random(8);
  for (float x = -40; x < w; x += random.Range(200, 260))
    DrawHouse(canvas, x, h * 0.6f, random.Range(170, 220), random.Range(180, 240), Hex(0xfff0d8),
              Hex(0xe06a4a), false);
  canvas.FillVerticalGradient(0, h * 0.6f, w, h * 0.4f, Hex(0xe8d0a8), Hex(0xc8a878));
  for (float y = h * 0.64f; y < h; y += 44)  // paving
    canvas.FillRect(0, y, w, 3, Hex(0xb89868, 0.6f));
  // A fountain in the middle.
  canvas.FillOutlined(Ellipse{{w / 2, h * 0.7f}, 260, 50}, Hex(0x9ad8ff), kInk, 5);
  // The column ends at 0.7 of the height, the middle of the basin, and is drawn after it so that
  // it stands in the water.
  canvas.FillOutlined(RoundBox{w / 2 - 30, h * 0.5f, 60, h * 0.2f, 10}, Hex(0xd0d0e0), kInk, 5);
  for (int i = -2; i <= 2; ++i)
    canvas.Stroke(Ring{{w / 2 + i * 40.f, h * 0.56f}, 60, 6, 190, 260}, Hex(0x9ad8ff), 6);
}

// `lit` changes the colours of wall and boards and adds the two spotlights; the curtains look the
// same either way.
void PaintStage(Canvas& canvas, bool lit, Rgba curtain) {
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  canvas.FillVerticalGradient(0, 0, w, h, Hex(0x1a1030), Hex(0x2a1a40));
  // Back wall of the stage and the boards.
  canvas.FillVerticalGradient(w * 0.1f, h * 0.08f, w * 0.8f, h * 0.6f,
                              lit ? Hex(0x4a2a6a) : Hex(0x2a1a3a),
                              lit ? Hex(0x7a3a7a) : Hex(0x3a2040));
  canvas.Fill(
      Polygon{{{w * 0.1f, h * 0.68f}, {w * 0.9f, h * 0.68f}, {w, h * 0.86f}, {0, h * 0.86f}}},
      lit ? Hex(0xc08a50) : Hex(0x6a4a30));
  // Eleven seams between the boards; 0 and 12 are left out because they are the floor's own edges.
  // Each runs from 0.1 + 0.8t of the width at the back to t at the front, so at t = 0.5 it is
  // upright and the others fan out.
  for (int i = 1; i < 12; ++i) {
    const float t = i / 12.f;
    canvas.Fill(Capsule{{w * (0.1f + 0.8f * t), h * 0.68f}, {w * t, h * 0.86f}, 1.5f},
                Hex(0x000000, 0.25f));
  }
  canvas.FillRect(0, h * 0.86f, w, h * 0.03f, Hex(0x3a2418));
  if (lit) {
    // Each lamp hangs above its pool's middle, a little towards the wings, so that both sides
    // of its cone slant.
    DrawSpotlight(canvas, {w * 0.36f, 0}, {w * 0.4f, h * 0.76f}, w * 0.22f, Hex(0xfff2b0, 0.35f));
    DrawSpotlight(canvas, {w * 0.64f, 0}, {w * 0.6f, h * 0.76f}, w * 0.22f, Hex(0xffb0e0, 0.35f));
  }
  // Curtains: folds as vertical gradient strips, and a valance at the top.
  for (float side : {0.f, 1.f}) {
    // Five strips of 0.025 of the width make each curtain 0.125 wide, enough to cover the side
    // edge of the back wall at 0.1. The right side counts inwards from the canvas edge.
    for (int i = 0; i < 5; ++i) {
      const float x = side == 0 ? i * w * 0.025f : w - (i + 1) * w * 0.025f;
      canvas.FillGradient(RoundBox{x, 0, w * 0.025f, h * 0.9f, w * 0.0125f},
                          Lighter(curtain, 0.15f), Darker(curtain, 0.6f));
    }
  }
  canvas.FillGradient(RoundBox{0, 0, w, h * 0.09f, 0}, curtain, Darker(curtain, 0.6f));
  // Sixteen circles with a radius of 1/32 of the width just touch and span the whole width, which
  // gives the valance its scalloped edge.
  for (int i = 0; i < 16; ++i)
    canvas.Fill(Circle{{(i + 0.5f) * w / 16, h * 0.09f}, w / 32}, Darker(curtain, 0.8f));
  canvas.FillRect(0, h * 0.012f, w, h * 0.012f, Hex(0xffd05a));
}

// Everything is measured from `area`, so a room can fill part of a canvas.
void PaintRoom(Canvas& canvas, Box area, bool morning) {
  const float w = area.x1 - area.x0, h = area.y1 - area.y0;
  canvas.FillVerticalGradient(area.x0, area.y0, w, h * 0.72f, Hex(0xffe8f0), Hex(0xffd0e0));
  for (float x = area.x0 + 30; x < area.x1; x += 60)  // wallpaper stripes
    canvas.FillRect(x, area.y0, 14, h * 0.72f, Hex(0xffffff, 0.45f));
  canvas.FillVerticalGradient(area.x0, area.y0 + h * 0.72f, w, h * 0.28f, Hex(0xc89060),
                              Hex(0xa06a40));
  // A window: dusk or morning outside.
  const RoundBox window{area.x0 + w * 0.55f, area.y0 + h * 0.12f, w * 0.32f, h * 0.34f, 6};
  canvas.FillOutlined(window, morning ? Hex(0xa8e0ff) : Hex(0x5a4a9a), kInk, 6);
  // The sun is a plain disc. The moon is a disc with a smaller one cut from its upper right, which
  // leaves a crescent with the window's colour showing in the gap.
  if (morning)
    canvas.Fill(Circle{{window.x + window.w * 0.7f, window.y + window.h * 0.35f}, window.h * 0.18f},
                Hex(0xfff0a0));
  else
    canvas.Fill(
        Cut<Circle, Circle>{
            Circle{{window.x + window.w * 0.7f, window.y + window.h * 0.35f}, window.h * 0.14f},
            Circle{{window.x + window.w * 0.76f, window.y + window.h * 0.3f}, window.h * 0.12f}},
        Hex(0xfff6c8));
  // The window bars come last so that they cross in front of the sun or moon.
  canvas.Fill(
      Capsule{
          {window.x + window.w / 2, window.y}, {window.x + window.w / 2, window.y + window.h}, 4},
      kInk);
  canvas.Fill(
      Capsule{
          {window.x, window.y + window.h / 2}, {window.x + window.w, window.y + window.h / 2}, 4},
      kInk);
}

void PaintMarketStreet(Canvas& canvas) {
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  canvas.FillVerticalGradient(0, 0, w, h * 0.55f, Hex(0x8ad0ff), Hex(0xe0f4ff));
  Random random(31);
  for (float x = -30; x < w; x += random.Range(170, 230))
    DrawHouse(canvas, x, h * 0.55f, random.Range(150, 200), random.Range(200, 300), Hex(0xf8e8c8),
              Hex(0x4a8ad0), false);
  canvas.FillVerticalGradient(0, h * 0.55f, w, h * 0.45f, Hex(0xd8c8a8), Hex(0xb8a080));
  // Market stalls with striped awnings.
  const Rgba awnings[3] = {Hex(0xff6f6f), Hex(0x6fc86f), Hex(0xffb03a)};
  for (int i = 0; i < 4; ++i) {
    // Each stall is 0.2 of the width and they start 0.25 apart, which leaves gaps of 0.05; the
    // last one ends at 0.99.
    const float x = w * (0.04f + i * 0.25f), top = h * 0.48f, sw = w * 0.2f;
    // The counter begins 10 pixels above the awning's lower edge, so the stripes painted next hide
    // its top line.
    canvas.FillOutlined(RoundBox{x + 10, top + 60, sw - 20, h * 0.2f, 4}, Hex(0xb07a4a), kInk, 4);
    for (int s = 0; s < 6; ++s)
      canvas.Fill(Polygon{{{x + s * sw / 6, top},
                           {x + (s + 1) * sw / 6, top},
                           {x + (s + 1) * sw / 6, top + 70},
                           {x + s * sw / 6, top + 70}}},
                  s % 2 ? Hex(0xffffff) : awnings[i % 3]);
    canvas.Stroke(RoundBox{x, top, sw, 70, 0}, kInk, 4);
    // The + 1 keeps the first fruit from having the colour of its own awning: the stall at i = 0
    // gets colours 1, 2, 0, 1.
    for (int f = 0; f < 4; ++f)  // fruit on the counter
      canvas.FillOutlined(Circle{{x + sw * (0.2f + f * 0.2f), top + 80}, 16},
                          awnings[(i + f + 1) % 3], kInk, 3);
  }
}

namespace {
// Alternating wedges around a centre, as one shape so the canvas is visited once.
struct Rays {
  Vec c;
  int count;
  float reach;
  // A signed distance, negative inside a wedge. It is the angle to the nearest wedge edge times
  // the distance from the centre, so an arc length, close to the true distance near an edge. With
  // 12 rays a period is 30 degrees; a point 100 pixels out and 5 degrees into a wedge gives about
  // -8.7. `count` must be above 0, since it divides the circle.
  float Distance(Vec p) const {
    const Vec d = p - c;
    const float period = 2 * 3.14159265f / count;
    float a = std::atan2(d.y, d.x);
    // fmod keeps the sign of its first argument, so two full turns are added to make the angle
    // positive. They are a whole number of periods and don't shift the rays.
    a = std::fmod(a + 4 * 3.14159265f, period);          // 0 .. period, the wedge is the first half
    const float fromEdge = std::min(a, period / 2 - a);  // > 0 inside the wedge
    const float side = a < period / 2 ? -1.f : 1.f;
    const float off = a < period / 2 ? fromEdge : std::min(a - period / 2, period - a);
    return side * off * Length(d);
  }
  Box Bounds() const { return {c.x - reach, c.y - reach, c.x + reach, c.y + reach}; }
};
}  // namespace

void PaintRays(Canvas& canvas, Vec centre, Rgba colour, int count) {
  // Width plus height is at least the diagonal, so the bounds reach every corner from any centre
  // on the canvas.
  canvas.Fill(Rays{centre, count, static_cast<float>(canvas.width() + canvas.height())}, colour);
}

// The area should be more than 200 pixels wide, because lines start at least that far from its
// right edge. Another seed gives another set of lines.
void PaintSpeedLines(Canvas& canvas, Box area, Rgba colour, int seed) {
  Random random(static_cast<std::uint32_t>(seed));
  for (int i = 0; i < 24; ++i) {
    const float y = random.Range(area.y0, area.y1);
    const float x = random.Range(area.x0, area.x1 - 200);
    canvas.Fill(Capsule{{x, y}, {x + random.Range(120, 360), y}, random.Range(2, 5)}, colour);
  }
}

void DrawPill(Canvas& canvas, Box box, Rgba colour, bool glow) {
  const float w = box.x1 - box.x0, h = box.y1 - box.y0;
  const float radius = std::min(w, h) / 2;
  if (glow) {
    // Three layers, largest first, add up to a halo that is strongest near the face. The largest
    // reaches 4 pixels beyond `box`, so a glowing pill needs that much room around it.
    for (int i = 3; i >= 1; --i)
      canvas.Fill(RoundBox{box.x0 - i * 2.f + 2, box.y0 - i * 2.f + 2, w + i * 4.f - 4,
                           h + i * 4.f - 4, radius + i * 2.f},
                  Hex(0xfff06a, 0.4f));
  }
  // Taking 6 from every side and from the radius keeps the ends fully round. The dark copy 5
  // pixels lower then ends 1 pixel inside the box.
  const RoundBox face{box.x0 + 6, box.y0 + 6, w - 12, h - 12, radius - 6};
  canvas.Fill(RoundBox{face.x, face.y + 5, face.w, face.h, face.radius}, Darker(colour, 0.45f));
  canvas.FillOutlined(face, Lighter(colour, 0.25f), kInk, 4);
  canvas.FillGradient(face, Lighter(colour, 0.3f), Darker(colour, 0.8f));
  canvas.Fill(RoundBox{face.x + face.radius * 0.5f, face.y + 6, face.w - face.radius, face.h * 0.3f,
                       face.h * 0.15f},
              Hex(0xffffff, 0.35f));
}

void DrawPanel(Canvas& canvas, Box box, Rgba colour) {
  const float w = box.x1 - box.x0, h = box.y1 - box.y0;
  // The 4-pixel inset makes room for the rim. Both ends of the gradient are derived from `colour`,
  // so the translucency has to come with it.
  const RoundBox body{box.x0 + 4, box.y0 + 4, w - 8, h - 8, 36};
  canvas.FillGradient(body, colour, Darker(colour, 0.75f));
  canvas.Stroke(body, Hex(0xffffff, 0.85f), 5);
  canvas.Stroke(RoundBox{body.x + 12, body.y + 12, body.w - 24, body.h - 24, 26},
                Hex(0xffffff, 0.25f), 2);
}

}  // namespace contentgen
