// Mirel, the livelier twin: she waves, hums and bounces, animation by animation in the order the
// game plays them. Her loops keep the beat of her music, 92 beats a minute; the once-only ones end
// in the pose that the next animation starts from.

#include <algorithm>
#include <cmath>
#include <utility>

#include "PostureMath.hpp"

namespace contentgen {

namespace {

// Seconds per beat, about 0.652. The sway, rainbow, jump and kick loops last two beats, about
// 1.304 s, and the table at the end takes its lengths from this same value, so both move together.
constexpr float kMirelBeat = 60.f / 92;

// The periods 2.4, 1.2 and 0.6 s fit one, two and four times into the 2.4 s of loop "A", so its
// end meets its start. A new period must divide 2.4 as well. The pose at t = 0 is also the first
// key of "B前".
Posture MirelWaiting(float t) {
  Posture p{.hipX = 6 * Wave(t, 2.4f),
            .squash = 0.01f * Wave(t, 1.2f),
            .body = 3 * Wave(t, 2.4f),
            .head = 5 * Wave(t, 2.4f, 0.2f),
            .armL = 16,
            .elbowL = 20,
            .armR = 150,
            .elbowR = 20 + 24 * Wave(t, 0.6f)};
  p.blink = Bump(t, 1.7f, 0.16f);
  return p;
}

// The sideways wave takes two beats and the hop one, so the knees work twice for each swing from
// side to side. The pose at t = 0 is the last key of "B前", which follows any change made here.
Posture MirelSway(float t) {
  const float T = 2 * kMirelBeat, w = Wave(t, T), h = Hop(t, kMirelBeat);
  // At w = 1 the hips are at 22, armL at 60 and armR at 10; at w = -1 the arms trade values. The
  // two max() terms let one leg at a time spread further: at w = 1 legR is 16 and legL stays 6.
  return Posture{.hipX = 22 * w,
                 .body = -5 * w,
                 .head = 7 * Wave(t, T, 0.1f),
                 .armL = 35 + 25 * w,
                 .elbowL = 60 - 20 * w,
                 .armR = 35 - 25 * w,
                 .elbowR = 60 + 20 * w,
                 .legL = 6 + 10 * std::max(0.f, -w),
                 .kneeL = 18 * (1 - h),
                 .legR = 6 + 10 * std::max(0.f, w),
                 .kneeR = 18 * (1 - h),
                 .skirt = 0.2f + 0.2f * std::abs(w),
                 .mouth = 0.6f * (1 - h)};
}

// Both arms stay high and tilt together: at w = 1 armL is 175 and armR 135, with the elbows at -15
// and 35. The legs keep their spread of 10, and h moves just the knees, skirt and mouth.
Posture MirelRainbow(float t) {
  const float T = 2 * kMirelBeat, w = Wave(t, T), h = Hop(t, kMirelBeat);
  return Posture{.hipX = -15 * w,
                 .body = -10 * w,
                 .head = -8 * w,
                 .armL = 155 + 20 * w,
                 .elbowL = 10 - 25 * w,
                 .armR = 155 - 20 * w,
                 .elbowR = 10 + 25 * w,
                 .legL = 10,
                 .kneeL = 20 * (1 - h),
                 .legR = 10,
                 .kneeR = 20 * (1 - h),
                 .skirt = 0.3f + 0.3f * h,
                 .mouth = 0.5f * (1 - h)};
}

// Two jumps per loop, the right fist leading in the first beat and the left in the second. Here t
// must be the time within the loop: with a clock that ran on, the left fist would lead for good
// after the first beat.
Posture MirelJumps(float t) {
  const float a = Hop(t, kMirelBeat);
  const bool rightFist = t < kMirelBeat;
  // At a = 1 the leading arm reaches 170 with its elbow at 10, the other only 72.5 with its elbow
  // at 47.5. At a = 0 both arms are at 40, so a change of fist there does not show.
  const float fist = a, other = 0.25f * a;
  // The fourth power keeps the squash close to the ground: it is 0.07 at a = 0, already about
  // -0.011 at a = 0.5, and -0.03 at the top.
  return Posture{.lift = 48 * a,
                 .squash = 0.07f * std::pow(1 - a, 4.f) - 0.03f * a,
                 .head = 6 * Wave(t, 2 * kMirelBeat),
                 .armL = 40 + 130 * (rightFist ? other : fist),
                 .elbowL = 60 - 50 * (rightFist ? other : fist),
                 .armR = 40 + 130 * (rightFist ? fist : other),
                 .elbowR = 60 - 50 * (rightFist ? fist : other),
                 .legL = 4 + 14 * a,
                 .kneeL = 20 * (1 - a),
                 .legR = 4 + 14 * a,
                 .kneeR = 20 * (1 - a),
                 .skirt = 0.8f * a,
                 .joy = 1,
                 .mouth = 0.4f + 0.6f * a};
}

// The rest pose between kicks, the same on both sides so that it suits a kick to either. "G"
// starts from it too, so a change here alters both animations.
const Posture kMirelKickBase{.squash = 0.04f,
                             .armL = 60,
                             .elbowL = 60,
                             .armR = 60,
                             .elbowR = 60,
                             .kneeL = 22,
                             .kneeR = 22,
                             .skirt = 0.3f,
                             .joy = 1,
                             .mouth = 0.5f};

Posture MirelKicks(float t) {
  const float b = kMirelBeat;
  const Posture left{.hipX = 20,
                     .body = -10,
                     .head = -6,
                     .armL = 90,
                     .elbowL = -10,
                     .armR = 165,
                     .elbowR = 5,
                     .legL = 45,
                     .legR = 4,
                     .kneeR = 10,
                     .skirt = 0.8f,
                     .joy = 1,
                     .mouth = 1};
  // The right kick is the left one mirrored: each pair of limbs is swapped, so legL's 45 goes to
  // legR. Hips, body and head have no partner to swap with and get their opposite sign by hand; a
  // new value for them in the left pose must be repeated here.
  Posture right = left;
  std::swap(right.armL, right.armR);
  std::swap(right.elbowL, right.elbowR);
  std::swap(right.legL, right.legR);
  std::swap(right.kneeL, right.kneeR);
  right.hipX = -20, right.body = 10, right.head = 6;
  // The keys fall at about 0, 0.33, 0.65, 0.98 and 1.30 s. The first and last are the same pose,
  // which closes the loop.
  return Between({{0, kMirelKickBase},
                  {b / 2, left},
                  {b, kMirelKickBase},
                  {1.5f * b, right},
                  {2 * b, kMirelKickBase}},
                 t);
}

const Posture kMirelVictory{.body = -6,
                            .head = 10,
                            .armL = 35,
                            .elbowL = 100,
                            .armR = 165,
                            .elbowR = -5,
                            .legL = 20,
                            .legR = 4,
                            .skirt = 0.2f,
                            .joy = 1,
                            .mouth = 1};

// Runs on its own 0.8 s hop and 1.6 s wave, not on kMirelBeat, so a new tempo leaves it alone.
// Both fit the 1.6 s of "H". The upper arms stay at 150 and only the elbows swing, to 35 and -15
// at w = 1.
Posture MirelCheer(float t) {
  const float w = Wave(t, 1.6f), h = Hop(t, 0.8f);
  return Posture{.hipX = 8 * w,
                 .body = 4 * w,
                 .head = 6 * w,
                 .armL = 150,
                 .elbowL = 10 + 25 * w,
                 .armR = 150,
                 .elbowR = 10 - 25 * w,
                 .kneeL = 12 * (1 - h),
                 .kneeR = 12 * (1 - h),
                 .skirt = 0.2f,
                 .joy = 1,
                 .mouth = 0.5f + 0.3f * h};
}
}  // namespace

// Each loop's length must be a whole number of its function's periods, or it jumps at the seam.
// Each once-only animation has its last key exactly at its length and takes that pose from the
// next loop's function at t = 0, so the join holds when that function changes.
std::vector<Dance> MirelDances() {
  const float b = kMirelBeat;
  return {
      {"A", 2.4f, true, MirelWaiting},
      {"B前", 2.4f, false,
       [](float t) {
         // Crouch, jump to a lift of 70, landing, then two poses with the right arm raised before
         // the sway. A field that a key leaves out takes Posture's default, not the value of the
         // key before: lift must be named at 0.7 s and is back to its default at 1.0 s.
         Posture p = Between(
             {{0, MirelWaiting(0)},
              {0.35f, Posture{.squash = 0.04f,
                              .head = -6,
                              .armL = 30,
                              .elbowL = 30,
                              .armR = 30,
                              .elbowR = 30,
                              .kneeL = 30,
                              .kneeR = 30}},
              {0.7f, Posture{.lift = 70,
                             .squash = -0.04f,
                             .armL = 165,
                             .elbowL = 10,
                             .armR = 165,
                             .elbowR = 10,
                             .legL = 12,
                             .legR = 12,
                             .skirt = 0.6f,
                             .joy = 1,
                             .mouth = 1}},
              {1.0f, Posture{.squash = 0.06f,
                             .armL = 120,
                             .armR = 120,
                             .kneeL = 25,
                             .kneeR = 25,
                             .skirt = 0.3f,
                             .joy = 1,
                             .mouth = 1}},
              {1.35f,
               Posture{.body = -5, .head = 8, .armL = 35, .elbowL = 100, .armR = 130, .elbowR = 0}},
              {1.9f,
               Posture{
                   .body = -3, .head = -4, .armL = 35, .elbowL = 100, .armR = 135, .elbowR = -10}},
              {2.4f, MirelSway(0)}},
             t);
         // Speech is laid over the finished pose. The larger value wins, so talking can open the
         // mouth wider than the keys do but never closes it.
         p.mouth = std::max(p.mouth, Talk(t, 1.1f, 2.2f));
         return p;
       }},
      {"B後", 2 * b, true, MirelSway},
      {"C", 2 * b, true, MirelRainbow},
      {"E", 2 * b, true, MirelJumps},
      {"F", 2 * b, true, MirelKicks},
      {"G", 2.2f, false,
       [](float t) {
         // Starts in the pose that ends each round of "F". The crouch is deeper than in "B前"
         // (knees 40 against 30) and the jump higher (110 against 70); the victory pose at 1.35 s
         // then has 0.85 s to turn into the cheer.
         return Between({{0, kMirelKickBase},
                         {0.3f, Posture{.squash = 0.07f,
                                        .head = -8,
                                        .armL = 20,
                                        .elbowL = 40,
                                        .armR = 20,
                                        .elbowR = 40,
                                        .kneeL = 40,
                                        .kneeR = 40}},
                         {0.65f, Posture{.lift = 110,
                                         .squash = -0.05f,
                                         .armL = 160,
                                         .elbowL = 10,
                                         .armR = 160,
                                         .elbowR = 10,
                                         .legL = 22,
                                         .kneeL = 20,
                                         .legR = 22,
                                         .kneeR = 20,
                                         .skirt = 1,
                                         .joy = 1,
                                         .mouth = 1}},
                         {1.0f, Posture{.squash = 0.08f,
                                        .armL = 130,
                                        .armR = 130,
                                        .kneeL = 35,
                                        .kneeR = 35,
                                        .skirt = 0.5f,
                                        .joy = 1,
                                        .mouth = 1}},
                         {1.35f, kMirelVictory},
                         {2.2f, MirelCheer(0)}},
                        t);
       }},
      {"H", 1.6f, true, MirelCheer},
  };
}

}  // namespace contentgen
