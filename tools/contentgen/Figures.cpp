/*
 * Builds characters and props from flat shapes filled onto a Canvas, where later fills cover
 * earlier ones, so the order of the calls decides what lies in front. A Pose gives angles and
 * shares of the height, which DrawCharacter turns into canvas points for legs, clothes, arms and
 * head. A head needs its hair drawn twice, behind the skin and then over it, with the face last.
 * The piece functions draw the same parts separately, using the same helpers and proportions, so
 * that pieces given the same centre and radius line up. No state is kept between calls.
 */
#include "Figures.hpp"

#include "Random.hpp"

namespace contentgen {

namespace poses {
// The values follow the order of Pose's fields: right arm, left arm, stride, lift, mood, lookX.
// The arms here are mirror images, since an angle a mirrors to 180 - a: 62 becomes 118.
Pose Stand(Mood mood) {
  return Pose{62, 118, 0.1f, 0, mood, 0};
}
Pose Wave(Mood mood) {
  return Pose{-55, 105, 0.1f, 0, mood, 0};
}
// Both arms go up and outwards, and a lift of 0.04 takes the body off the ground: 20 pixels for a
// figure 500 tall.
Pose Cheer(Mood mood) {
  return Pose{-50, -130, 0.14f, 0.04f, mood, 0};
}
Pose DanceLeft(Mood mood) {
  return Pose{20, -140, 0.2f, 0.02f, mood, -0.4f};
}
// The exact mirror of DanceLeft: 180 - 20 = 160 for one arm and 180 + 140 = 320, the same as -40,
// for the other. Change the two together.
Pose DanceRight(Mood mood) {
  return Pose{-40, 160, 0.2f, 0.02f, mood, 0.4f};
}
// The arm on the side of the gaze points and the other hangs. A lookX of 0 counts as right, and
// the value itself is passed on to the eyes.
Pose Point(float lookX, Mood mood) {
  return lookX >= 0 ? Pose{-10, 110, 0.1f, 0, mood, lookX} : Pose{70, -170, 0.1f, 0, mood, lookX};
}
// The right arm at 100 and the left at 80 lean slightly inwards, across the body, unlike the
// outward arms of Stand.
Pose Worried() {
  return Pose{100, 80, 0.06f, 0, Mood::Sad, 0};
}
// Only the sign of lookX matters here: the gaze is fixed at 0.6 to the chosen side, and the arms
// are mirrored with it.
Pose Run(float lookX) {
  return lookX >= 0 ? Pose{-20, 150, 0.24f, 0.02f, Mood::Surprised, 0.6f}
                    : Pose{30, -160, 0.24f, 0.02f, Mood::Surprised, -0.6f};
}
}  // namespace poses

// The colours are listed in the order of Palette's fields: hair, skin, outfit, trim, shoes,
// ribbon. A new Who needs its own case, or it falls through to the default palette at the end.
Palette PaletteOf(Who who) {
  switch (who) {
    case Who::Mirel:
      return {Hex(0xff6fae), Hex(0xffe2cf), Hex(0xfff06a),
              Hex(0xff9a3c), Hex(0xd0406e), Hex(0x6fd0ff)};
    case Who::Sabra:
      return {Hex(0x2fc6bd), Hex(0xffe2cf), Hex(0x8f7bff),
              Hex(0xffffff), Hex(0x3d4fb0), Hex(0xffd23c)};
    case Who::Tobin:
      return {Hex(0xff8a2a), Hex(0xf4c8a4), Hex(0x3a8f4c),
              Hex(0xf5f0e0), Hex(0x5a3a2a), Hex(0xe83a3a)};
  }
  return {};
}

// Lines grow with the part but never get thinner than 2 pixels: a radius of 50 gives 3, while 20
// would give 1.2 and gets 2.
float InkWidth(float radius) {
  return std::max(2.f, radius * 0.06f);
}

namespace {

// The twins' ponytail runs between these two points, in head radii from the head's centre, for
// the ponytail on the picture's right; the other twin's is mirrored (x times -1).
const Vec kTailRoot{0.85f, -0.55f};
const Vec kTailTip{1.45f, 0.75f};
Vec Mirrored(Vec v, float side) {
  return {v.x * side, v.y};
}
// The ponytail's side on the picture: Mirel's on the right, Sabra's on the left.
float TailSide(Who who) {
  return who == Who::Mirel ? 1.f : -1.f;
}

void DrawEyesAt(Canvas& canvas, Mood mood, Vec c, float r, float lookX) {
  const float line = InkWidth(r);
  const float ex = r * 0.36f, ey = c.y + r * 0.12f, look = lookX * r * 0.06f;
  for (float side : {-1.f, 1.f}) {
    const Vec eye{c.x + side * ex + look, ey};
    if (mood == Mood::Joy) {
      // With y pointing down, 195 to 345 degrees is the upper part of the ring, so each eye
      // becomes a closed, smiling arch.
      canvas.Fill(Ring{eye, r * 0.13f, line * 1.2f, 195, 345}, kInk);
    } else {
      canvas.Fill(Ellipse{eye, r * 0.11f, r * 0.17f}, kInk);
      // The highlight sits up and to the right in both eyes rather than being mirrored, as if one
      // light fell on both.
      canvas.Fill(Circle{{eye.x + r * 0.035f, eye.y - r * 0.06f}, r * 0.045f}, Hex(0xffffff));
    }
    // Brows tell worry and resolve
    if (mood == Mood::Sad)
      canvas.Fill(Capsule{{c.x + side * r * 0.22f, ey - r * 0.34f},
                          {c.x + side * r * 0.5f, ey - r * 0.26f},
                          line * 0.6f},
                  kInk);
    if (mood == Mood::Determined)
      canvas.Fill(Capsule{{c.x + side * r * 0.2f, ey - r * 0.24f},
                          {c.x + side * r * 0.5f, ey - r * 0.33f},
                          line * 0.6f},
                  kInk);
  }
}

// The cheeks depend on neither mood nor gaze, which lets DrawHeadPiece include them while eyes and
// mouth are separate pieces.
void DrawCheeks(Canvas& canvas, Vec c, float r) {
  for (float side : {-1.f, 1.f})
    canvas.Fill(Ellipse{{c.x + side * r * 0.58f, c.y + r * 0.38f}, r * 0.14f, r * 0.07f},
                Hex(0xff7a9a, 0.45f));
}

// The mouth shifts with the gaze by the same 0.06 r as the eyes, so the whole expression turns
// together.
void DrawMouthAt(Canvas& canvas, Mood mood, Vec c, float r, float lookX) {
  const float line = InkWidth(r);
  const Vec mouth{c.x + lookX * r * 0.06f, c.y + r * 0.5f};
  switch (mood) {
    case Mood::Happy:
      // The lower arc of a ring makes the smile. Its centre is raised so that the curve, not the
      // centre, lies near `mouth`; Sad does the reverse with an upper arc and a lowered centre.
      canvas.Fill(Ring{mouth - Vec{0, r * 0.1f}, r * 0.16f, line, 20, 160}, kInk);
      break;
    case Mood::Joy:
    case Mood::Determined: {
      const Ellipse open{mouth, r * 0.17f, r * 0.12f};
      // The box covers everything from `mouth.y` upwards, so cutting it away leaves the lower half
      // of the ellipse: an open mouth with a flat top.
      canvas.Fill(Cut<Ellipse, RoundBox>{open, RoundBox{mouth.x - r, mouth.y - r, 2 * r, r}}, kInk);
      // The tongue spans 0.03 r to 0.11 r below `mouth`, inside the opening, which reaches down to
      // 0.12 r.
      canvas.Fill(Ellipse{{mouth.x, mouth.y + r * 0.07f}, r * 0.08f, r * 0.04f}, Hex(0xff6f7f));
      break;
    }
    case Mood::Surprised:
      canvas.FillOutlined(Ellipse{mouth, r * 0.07f, r * 0.1f}, Hex(0xb0384a), kInk, line * 0.6f);
      break;
    case Mood::Sad:
      canvas.Fill(Ring{mouth + Vec{0, r * 0.12f}, r * 0.14f, line, 210, 330}, kInk);
      break;
  }
}

void DrawFace(Canvas& canvas, Mood mood, Vec c, float r, float lookX) {
  DrawEyesAt(canvas, mood, c, r, lookX);
  DrawCheeks(canvas, c, r);
  DrawMouthAt(canvas, mood, c, r, lookX);
}

// Called once with `back` true before the skin is drawn and once with false after it. `tail` has
// an effect only in the back pass; DrawHeadPiece turns it off because the ponytail is a piece of
// its own.
void DrawTwinHair(Canvas& canvas, Who who, const Palette& pal, Vec c, float r, bool back,
                  bool tail = true) {
  const float line = InkWidth(r);
  const float side = TailSide(who);
  if (back) {
    // The tail goes first so that the round cap of hair covers its root, which lies about 0.99 r
    // from the cap's centre, inside its 1.06 r.
    if (tail)
      canvas.FillOutlined(
          Capsule{c + Mirrored(kTailRoot, side) * r, c + Mirrored(kTailTip, side) * r, r * 0.34f},
          pal.hair, kInk, line);
    canvas.FillOutlined(Circle{c - Vec{0, r * 0.04f}, r * 1.06f}, pal.hair, kInk, line);
    return;
  }
  // The same circle as the back cap, minus an ellipse for the face. The ellipse is shifted away
  // from the ponytail, so more hair stays on the ponytail's side; its top is 0.38 r above the
  // head's centre.
  const Cut<Circle, Ellipse> bangs{
      Circle{c - Vec{0, r * 0.04f}, r * 1.06f},
      Ellipse{{c.x - side * r * 0.15f, c.y + r * 0.42f}, r * 0.98f, r * 0.8f}};
  canvas.Fill(bangs, pal.hair);
  // A bow where the ponytail starts
  const Vec bow{c.x + side * r * 0.82f, c.y - r * 0.68f};
  // The bow's two loops meet at `bow`, and the knot drawn last hides the joint. Only the bow's
  // position is mirrored between the twins, not its shape.
  canvas.FillOutlined(
      Triangle(bow, bow + Vec{-r * 0.32f, -r * 0.2f}, bow + Vec{-r * 0.28f, r * 0.22f}), pal.ribbon,
      kInk, line * 0.7f);
  canvas.FillOutlined(
      Triangle(bow, bow + Vec{r * 0.32f, -r * 0.2f}, bow + Vec{r * 0.28f, r * 0.22f}), pal.ribbon,
      kInk, line * 0.7f);
  canvas.FillOutlined(Circle{bow, r * 0.1f}, pal.ribbon, kInk, line * 0.7f);
}

// Two passes as in DrawTwinHair: spikes behind the skin, then fringe and headband over it.
void DrawTobinHair(Canvas& canvas, const Palette& pal, Vec c, float r, bool back) {
  const float line = InkWidth(r);
  if (back) {
    Polygon spikes;
    // Seventeen points run from 170 to 370 degrees, over the top from just below the left side to
    // just below the right. Even points are valleys at 1.0 r and odd ones are tips at 1.18, 1.22
    // or 1.26 r, which makes eight uneven spikes.
    for (int i = 0; i <= 16; ++i) {
      const float a = 170 + i * 12.5f;
      spikes.points.push_back(
          OnCircle(c - Vec{0, r * 0.05f}, i % 2 ? r * (1.18f + 0.04f * (i % 3)) : r * 1.0f, a));
    }
    // The sweep ends on the right, so the lower right corner must come before the lower left one;
    // swapped, the outline would cross itself.
    spikes.points.push_back({c.x + r * 0.9f, c.y + r * 0.2f});
    spikes.points.push_back({c.x - r * 0.9f, c.y + r * 0.2f});
    canvas.FillOutlined(spikes, pal.hair, kInk, line);
    return;
  }
  // The cut-out's top is at 0.41 r above the centre, within the headband's 0.35 r to 0.55 r, so
  // the band drawn next hides the fringe's edge there.
  const Cut<Circle, Ellipse> fringe{Circle{c - Vec{0, r * 0.05f}, r * 1.02f},
                                    Ellipse{{c.x, c.y + r * 0.45f}, r * 1.0f, r * 0.86f}};
  canvas.Fill(fringe, pal.hair);
  // Headband
  canvas.FillOutlined(RoundBox{c.x - r * 0.98f, c.y - r * 0.55f, r * 1.96f, r * 0.2f, r * 0.08f},
                      pal.ribbon, kInk, line * 0.7f);
}

// `degrees` is an arm angle as in Pose. The end circle is drawn after the limb and so covers its
// tip. The outline is sized as if for a part three times as thick as the limb: a thickness of 14
// gives 2.52 pixels.
void DrawLimb(Canvas& canvas, Vec from, float degrees, float length, float thickness, Rgba colour,
              Rgba end, float endRadius) {
  const Vec to = OnCircle(from, length, degrees);
  canvas.FillOutlined(Capsule{from, to, thickness}, colour, kInk, InkWidth(thickness * 3));
  canvas.FillOutlined(Circle{to, endRadius}, end, kInk, InkWidth(thickness * 3));
}

}  // namespace

Rgba HairColour(Who who) {
  return PaletteOf(who).hair;
}

// The layers of DrawHead without eyes and mouth. Back hair, skin and front hair must keep this
// order, or the skin would hide the fringe or the cap would hide the skin.
void DrawHeadPiece(Canvas& canvas, Who who, Vec c, float r) {
  const Palette pal = PaletteOf(who);
  if (who == Who::Tobin)
    DrawTobinHair(canvas, pal, c, r, true);
  else
    DrawTwinHair(canvas, who, pal, c, r, true, false);
  // The hair behind reaches as far below the chin as the face's line does: a line a little
  // wider covers the sliver of hair between the two, which a filtered drawing shows as a
  // coloured hair line inside the chin's.
  canvas.FillOutlined(Ellipse{{c.x, c.y + r * 0.08f}, r * 0.93f, r * 0.88f}, pal.skin, kInk,
                      InkWidth(r) + 1.5f);
  if (who == Who::Tobin)
    DrawTobinHair(canvas, pal, c, r, false);
  else
    DrawTwinHair(canvas, who, pal, c, r, false);
  DrawCheeks(canvas, c, r);
}

// `root` and `tip` are points on the canvas, not head radii. The width of 0.34 r matches the tail
// in DrawTwinHair, so `r` has to be the head's radius.
void DrawPonytailPiece(Canvas& canvas, Who who, Vec root, Vec tip, float r) {
  canvas.FillOutlined(Capsule{root, tip, r * 0.34f}, PaletteOf(who).hair, kInk, InkWidth(r));
}

// To get a canvas point, multiply by the head's radius and add its centre. For Sabra this returns
// (-0.85, -0.55).
Vec PonytailRoot(Who who) {
  return Mirrored(kTailRoot, TailSide(who));
}
Vec PonytailTip(Who who) {
  return Mirrored(kTailTip, TailSide(who));
}

// Looks straight ahead, as DrawHead does, so with the same `c` and `r` the eyes land where they
// belong on DrawHeadPiece's picture.
void DrawEyesPiece(Canvas& canvas, Mood mood, Vec c, float r) {
  DrawEyesAt(canvas, mood, c, r, 0);
}

void DrawMouthPiece(Canvas& canvas, Mood mood, Vec c, float r) {
  DrawMouthAt(canvas, mood, c, r, 0);
}

void DrawHead(Canvas& canvas, Who who, Mood mood, Vec c, float r) {
  const Palette pal = PaletteOf(who);
  const float line = InkWidth(r);
  if (who == Who::Tobin)
    DrawTobinHair(canvas, pal, c, r, true);
  else
    DrawTwinHair(canvas, who, pal, c, r, true);
  canvas.FillOutlined(Ellipse{{c.x, c.y + r * 0.08f}, r * 0.93f, r * 0.88f}, pal.skin, kInk, line);
  if (who == Who::Tobin)
    DrawTobinHair(canvas, pal, c, r, false);
  else
    DrawTwinHair(canvas, who, pal, c, r, false);
  DrawFace(canvas, mood, c, r, 0);
}

// Every size comes from `height`. With height 500, foot.y 600 and no lift, the head's radius is
// 100 and its centre is at 200, the neck at 292, the hips at 420 and the hem at 465. Hair reaches
// a little above the nominal height.
void DrawCharacter(Canvas& canvas, Who who, const Pose& pose, Vec foot, float height) {
  const Palette pal = PaletteOf(who);
  const float H = height;
  const float r = 0.2f * H;
  const float lift = pose.lift * H;
  const float line = InkWidth(r);
  const Vec head{foot.x, foot.y - H + r - lift};
  const float neckY = head.y + r * 0.92f;
  const float hipY = foot.y - 0.36f * H - lift;
  const float hemY = foot.y - 0.27f * H - lift;
  const float limb = r * 0.14f;

  // Legs and shoes
  for (float side : {-1.f, 1.f}) {
    const Vec hip{foot.x + side * r * 0.28f, hipY};
    // The feet rise by only 0.6 of the lift, so the legs stretch in a jump: with a lift of 20
    // pixels the body goes up 20 and the feet 12.
    const Vec toe{foot.x + side * pose.stride * H, foot.y - 0.04f * H - lift * 0.6f};
    canvas.FillOutlined(Capsule{hip, toe, limb}, pal.skin, kInk, line * 0.8f);
    canvas.FillOutlined(Ellipse{toe + Vec{side * r * 0.08f, r * 0.02f}, r * 0.2f, r * 0.11f},
                        pal.shoes, kInk, line * 0.8f);
  }
  if (who == Who::Tobin) {
    // T-shirt and shorts
    canvas.FillOutlined(
        RoundBox{foot.x - r * 0.62f, neckY, r * 1.24f, hipY - neckY + r * 0.1f, r * 0.2f},
        pal.outfit, kInk, line);
    // Drawn after the shirt to cover its lower edge, and over the tops of the legs.
    canvas.FillOutlined(
        RoundBox{foot.x - r * 0.6f, hipY - r * 0.05f, r * 1.2f, r * 0.42f, r * 0.1f}, Hex(0x2f4f7f),
        kInk, line);
    canvas.Fill(Star({foot.x, (neckY + hipY) / 2}, r * 0.28f, r * 0.12f, 5), pal.trim);
  } else {
    // A dress that flares out when dancing
    const float flare = 1.f + pose.stride * 1.5f;
    const Polygon dress{{{foot.x - r * 0.5f, neckY},
                         {foot.x + r * 0.5f, neckY},
                         {foot.x + r * 0.95f * flare, hemY},
                         {foot.x - r * 0.95f * flare, hemY}}};
    canvas.FillOutlined(dress, pal.outfit, kInk, line);
    canvas.Fill(Capsule{{foot.x - r * 0.88f * flare, hemY - r * 0.12f},
                        {foot.x + r * 0.88f * flare, hemY - r * 0.12f},
                        r * 0.06f},
                pal.trim);
    canvas.FillOutlined(Circle{{foot.x, neckY + r * 0.25f}, r * 0.12f}, pal.trim, kInk,
                        line * 0.6f);
  }

  // Arms over the body
  const float armLength = 0.3f * H;
  const Vec rightShoulder{foot.x + r * 0.45f, neckY + r * 0.2f};
  const Vec leftShoulder{foot.x - r * 0.45f, neckY + r * 0.2f};
  // Pose names the arms by their side on the picture, so rightArm belongs to the shoulder at the
  // larger x. The hands are circles a little wider than the arm.
  DrawLimb(canvas, rightShoulder, pose.rightArm, armLength, limb, pal.skin, pal.skin, limb * 1.35f);
  DrawLimb(canvas, leftShoulder, pose.leftArm, armLength, limb, pal.skin, pal.skin, limb * 1.35f);

  // Head
  if (who == Who::Tobin)
    DrawTobinHair(canvas, pal, head, r, true);
  else
    DrawTwinHair(canvas, who, pal, head, r, true);
  // The head comes after body and arms, so its chin, 0.96 r below the centre, covers the top of
  // the clothes at 0.92 r.
  canvas.FillOutlined(Ellipse{{head.x, head.y + r * 0.08f}, r * 0.93f, r * 0.88f}, pal.skin, kInk,
                      line);
  if (who == Who::Tobin)
    DrawTobinHair(canvas, pal, head, r, false);
  else
    DrawTwinHair(canvas, who, pal, head, r, false);
  DrawFace(canvas, pose.mood, head, r, pose.lookX);
}

// --- props

void DrawNote(Canvas& canvas, Vec c, float s, Rgba colour, bool beamed) {
  // The outline is a darker shade of the note's own colour instead of kInk.
  const Rgba ink = Darker(colour, 0.5f);
  auto headAt = [&](Vec h) {
    canvas.FillOutlined(Ellipse{h, s * 0.26f, s * 0.19f}, colour, ink, s * 0.04f);
    canvas.FillOutlined(Capsule{h + Vec{s * 0.22f, 0}, h + Vec{s * 0.22f, -s * 0.75f}, s * 0.04f},
                        colour, ink, s * 0.03f);
  };
  if (beamed) {
    headAt(c + Vec{-s * 0.3f, 0});
    headAt(c + Vec{s * 0.3f, -s * 0.1f});
    // The beam joins the tops of both stems, edge to edge: the stems stand at -0.08 s and 0.52 s
    // with a half-width of 0.04 s, hence -0.12 s to 0.56 s. It rises by 0.1 s, like the second
    // head.
    canvas.FillOutlined(Polygon{{c + Vec{-s * 0.12f, -s * 0.75f}, c + Vec{s * 0.56f, -s * 0.85f},
                                 c + Vec{s * 0.56f, -s * 0.7f}, c + Vec{-s * 0.12f, -s * 0.6f}}},
                        colour, ink, s * 0.03f);
  } else {
    headAt(c);
    canvas.FillOutlined(Polygon{{c + Vec{s * 0.22f, -s * 0.75f}, c + Vec{s * 0.5f, -s * 0.5f},
                                 c + Vec{s * 0.45f, -s * 0.42f}, c + Vec{s * 0.22f, -s * 0.6f}}},
                        colour, ink, s * 0.03f);
  }
}

// The glow goes under the star and reaches 1.2 times as far as its points.
void DrawSparkle(Canvas& canvas, Vec c, float s, Rgba colour) {
  canvas.Glow(c, s * 1.2f, colour.WithAlpha(0.35f));
  canvas.Fill(Star(c, s, s * 0.22f, 4, 0), colour);
}

void DrawHeart(Canvas& canvas, Vec c, float s, Rgba colour) {
  canvas.FillOutlined(Heart(c, s), colour, Darker(colour, 0.55f), s * 0.04f);
  canvas.Fill(Ellipse{c + Vec{-s * 0.22f, -s * 0.16f}, s * 0.09f, s * 0.06f}, Hex(0xffffff, 0.8f));
}

// `s` is the width of the box; the crank sticks out beyond it on the right, to about 0.71 s from
// the centre. The notes float above the lid's top edge, at 0.55 s.
void DrawMusicBox(Canvas& canvas, Vec c, float s, bool playing) {
  const float line = s * 0.025f;
  canvas.FillOutlined(RoundBox{c.x - s * 0.5f, c.y - s * 0.15f, s, s * 0.45f, s * 0.05f},
                      Hex(0xa0522d), kInk, line);
  canvas.FillOutlined(RoundBox{c.x - s * 0.45f, c.y - s * 0.1f, s * 0.9f, s * 0.08f, s * 0.02f},
                      Hex(0xe0b040), kInk, line * 0.6f);
  // The lid, open
  canvas.FillOutlined(Polygon{{{c.x - s * 0.5f, c.y - s * 0.15f},
                               {c.x + s * 0.5f, c.y - s * 0.15f},
                               {c.x + s * 0.42f, c.y - s * 0.55f},
                               {c.x - s * 0.42f, c.y - s * 0.55f}}},
                      Hex(0xc06a3a), kInk, line);
  // The crank
  canvas.FillOutlined(
      Capsule{{c.x + s * 0.5f, c.y + s * 0.08f}, {c.x + s * 0.68f, c.y + s * 0.08f}, s * 0.025f},
      Hex(0xd0d0d0), kInk, line * 0.6f);
  canvas.FillOutlined(
      Capsule{{c.x + s * 0.68f, c.y + s * 0.08f}, {c.x + s * 0.68f, c.y - s * 0.06f}, s * 0.03f},
      Hex(0xd0d0d0), kInk, line * 0.6f);
  if (playing) {
    DrawNote(canvas, {c.x - s * 0.2f, c.y - s * 0.7f}, s * 0.3f, Hex(0xff6fae));
    DrawNote(canvas, {c.x + s * 0.25f, c.y - s * 0.85f}, s * 0.25f, Hex(0x2fc6bd));
  }
}

void DrawDrum(Canvas& canvas, Vec c, float s) {
  const float line = s * 0.025f;
  canvas.FillOutlined(RoundBox{c.x - s * 0.5f, c.y - s * 0.1f, s, s * 0.55f, s * 0.04f},
                      Hex(0xd83a3a), kInk, line);
  for (int i = 0; i < 5; ++i) {
    const float x = c.x - s * 0.45f + i * s * 0.225f;
    canvas.Fill(Capsule{{x, c.y - s * 0.05f}, {x + s * 0.11f, c.y + s * 0.4f}, s * 0.012f},
                Hex(0xffe08a));
  }
  // The drum skin follows the stripes so that it covers their upper ends.
  canvas.FillOutlined(Ellipse{{c.x, c.y - s * 0.1f}, s * 0.5f, s * 0.14f}, Hex(0xf8f0e0), kInk,
                      line);
  canvas.FillOutlined(Ellipse{{c.x, c.y + s * 0.45f}, s * 0.5f, s * 0.1f}, Hex(0xb02a2a), kInk,
                      line);
}

// `top` is where the lantern hangs from; the body reaches from 0.1 s to 1.1 s below it, and the
// dark caps sit at both ends.
void DrawLantern(Canvas& canvas, Vec top, float s, Rgba colour) {
  canvas.Glow(top + Vec{0, s * 0.6f}, s * 1.2f, colour.WithAlpha(0.35f));
  canvas.FillOutlined(Ellipse{top + Vec{0, s * 0.6f}, s * 0.38f, s * 0.5f}, colour, kInk,
                      s * 0.04f);
  canvas.Fill(Capsule{top + Vec{-s * 0.2f, s * 0.12f}, top + Vec{s * 0.2f, s * 0.12f}, s * 0.05f},
              kInk);
  canvas.Fill(Capsule{top + Vec{-s * 0.2f, s * 1.08f}, top + Vec{s * 0.2f, s * 1.08f}, s * 0.05f},
              kInk);
}

void DrawSpotlight(Canvas& canvas, Vec lamp, Vec floor, float floorWidth, Rgba colour) {
  // A cone that widens from the lamp to its pool, in layers from wide and faint to narrow, so
  // that its sides fade out instead of ending in a hard line. Beam and pool in one shape each
  // layer, so that they do not overlap into a seam.
  constexpr int kLayers = 5;
  for (int i = 0; i < kLayers; ++i) {
    // Widths step from 100 down to 52 percent of `floorWidth`. The half-width at the lamp goes
    // from 34 to 18 pixels and does not scale with the floor.
    const float width = floorWidth * (1.f - 0.12f * static_cast<float>(i));
    const float top = 14.f + 4.f * static_cast<float>(kLayers - i);
    const Polygon beam{{{lamp.x - top, lamp.y},
                        {lamp.x + top, lamp.y},
                        {floor.x + width / 2, floor.y},
                        {floor.x - width / 2, floor.y}}};
    canvas.Fill(Union<Polygon, Ellipse>{beam, Ellipse{floor, width / 2, width / 9}},
                colour.WithAlpha(colour.a * 0.6f / kLayers * 1.6f));
  }
  canvas.Fill(Ellipse{floor, floorWidth / 2, floorWidth / 9}, colour.WithAlpha(colour.a * 0.5f));
}

// Silhouettes from left to right with heads at about `y` - `s`. The loop starts before the left
// edge and runs past `width` so that no gap shows at the sides. `s` must be above zero, because it
// is also the step. The order of the random calls shapes the crowd for a given seed.
void DrawCrowd(Canvas& canvas, float y, float width, float s, Rgba colour, int seed) {
  Random random(static_cast<std::uint32_t>(seed));
  for (float x = -s * 0.5f; x < width + s; x += s * random.Range(0.75f, 1.05f)) {
    const float h = s * random.Range(0.85f, 1.15f);
    canvas.Fill(Circle{{x, y - h * 0.95f}, s * 0.32f}, colour);
    canvas.Fill(Ellipse{{x, y}, s * 0.48f, h * 0.55f}, colour);
    if (random.Unit() < 0.25f)  // a raised arm
      canvas.Fill(Capsule{{x + s * 0.3f, y - h * 0.6f}, {x + s * 0.5f, y - h * 1.5f}, s * 0.09f},
                  colour);
  }
}

// `x` is the left wall and `h` the height of the walls alone. The roof overhangs by 0.1 w on each
// side and adds 0.55 w: a house of 100 by 80 is 135 tall.
void DrawHouse(Canvas& canvas, float x, float groundY, float w, float h, Rgba wall, Rgba roof,
               bool lit) {
  const float line = std::max(2.f, w * 0.02f);
  canvas.FillOutlined(RoundBox{x, groundY - h, w, h, 0}, wall, kInk, line);
  canvas.FillOutlined(Triangle({x - w * 0.1f, groundY - h}, {x + w * 1.1f, groundY - h},
                               {x + w / 2, groundY - h - w * 0.55f}),
                      roof, kInk, line);
  const Rgba window = lit ? Hex(0xffe27a) : Hex(0x5a6a8a);
  // Windows start at 0.15 w and 0.6 w and are 0.25 w wide, leaving 0.15 w of wall at either side.
  // They end at 0.5 h, above the door's top at 0.4 h.
  for (int i = 0; i < 2; ++i)
    canvas.FillOutlined(
        RoundBox{x + w * (0.15f + i * 0.45f), groundY - h * 0.75f, w * 0.25f, h * 0.25f, 3}, window,
        kInk, line * 0.7f);
  canvas.FillOutlined(RoundBox{x + w * 0.38f, groundY - h * 0.4f, w * 0.24f, h * 0.4f, 4},
                      Darker(roof, 0.8f), kInk, line * 0.7f);
}

void DrawStars(Canvas& canvas, Box area, int count, float s, int seed) {
  Random random(static_cast<std::uint32_t>(seed));
  for (int i = 0; i < count; ++i) {
    // Braces evaluate their values from left to right, so x is always drawn from the generator
    // before y; a function call's arguments would not promise that.
    const Vec p{random.Range(area.x0, area.x1), random.Range(area.y0, area.y1)};
    const float size = s * random.Range(0.4f, 1.f);
    canvas.Fill(Star(p, size, size * 0.3f, 4, 0), Hex(0xfff6c8, random.Range(0.5f, 1.f)));
  }
}

}  // namespace contentgen
