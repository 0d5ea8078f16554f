#pragma once

// The cast and the props of the pictures, drawn in one flat comic style with ink outlines.
// Mirel (pink hair, ponytail on her left) and Sabra (teal hair, ponytail on her right) are the
// dancing twins; Tobin (orange hair, headband) is the drummer who joins them.

#include "Canvas.hpp"

namespace contentgen {

enum class Who { Mirel, Sabra, Tobin };
enum class Mood { Happy, Joy, Surprised, Sad, Determined };

// Arm angles are directions on the picture in degrees: 0 points right, 90 down, -90 up.
struct Pose {
  float rightArm = 75;  // the arm on the picture's right side
  float leftArm = 105;
  float stride = 0.12f;  // half the distance between the feet, in heights
  float lift = 0;        // how far the body is off the ground (a jump), in heights
  Mood mood = Mood::Happy;
  float lookX = 0;  // -1 .. 1, where the eyes look
};

namespace poses {
Pose Stand(Mood mood = Mood::Happy);
Pose Wave(Mood mood = Mood::Happy);
Pose Cheer(Mood mood = Mood::Joy);
Pose DanceLeft(Mood mood = Mood::Joy);
Pose DanceRight(Mood mood = Mood::Joy);
Pose Point(float lookX, Mood mood = Mood::Surprised);
Pose Worried();
Pose Run(float lookX);
}  // namespace poses

inline const Rgba kInk = Hex(0x2b1d2e);

// The character with feet on `foot`, `height` pixels tall.
void DrawCharacter(Canvas& canvas, Who who, const Pose& pose, Vec foot, float height);
// Only the head, for buttons: `radius` is the head's radius.
void DrawHead(Canvas& canvas, Who who, Mood mood, Vec centre, float radius);

Rgba HairColour(Who who);

struct Palette {
  Rgba hair, skin, outfit, trim, shoes, ribbon;
};
Palette PaletteOf(Who who);
// The width of the ink line around a part of size `radius`.
float InkWidth(float radius);

// --- the figure in pieces, each on a picture of its own, for the play screen's rigs. `c` is the
// head's centre and `r` its radius, as for DrawHead.
// Hair (without the twins' ponytail), skin, cheeks, and the bow or the headband.
void DrawHeadPiece(Canvas& canvas, Who who, Vec c, float r);
void DrawPonytailPiece(Canvas& canvas, Who who, Vec root, Vec tip, float r);
// Where a twin's ponytail starts and ends, in head radii from the head's centre (y down).
Vec PonytailRoot(Who who);
Vec PonytailTip(Who who);
void DrawEyesPiece(Canvas& canvas, Mood mood, Vec c, float r);
void DrawMouthPiece(Canvas& canvas, Mood mood, Vec c, float r);

// --- props
void DrawNote(Canvas& canvas, Vec centre, float size, Rgba colour, bool beamed = false);
void DrawSparkle(Canvas& canvas, Vec centre, float size, Rgba colour);
void DrawHeart(Canvas& canvas, Vec centre, float size, Rgba colour);
void DrawMusicBox(Canvas& canvas, Vec centre, float size, bool playing);
void DrawDrum(Canvas& canvas, Vec centre, float size);
void DrawLantern(Canvas& canvas, Vec top, float size, Rgba colour);
void DrawSpotlight(Canvas& canvas, Vec lamp, Vec floor, float floorWidth, Rgba colour);
void DrawCrowd(Canvas& canvas, float y, float width, float size, Rgba colour, int seed);
void DrawHouse(Canvas& canvas, float x, float groundY, float w, float h, Rgba wall, Rgba roof,
               bool lit);
void DrawStars(Canvas& canvas, Box area, int count, float size, int seed);

}  // namespace contentgen
