// What the play screen's characters do, animation by animation, in the order the game plays
// them. The loops keep the beat of the sounds that play with them (Mirel's music at 92 beats a
// minute, the tap loops at 100 and 140); the once-only ones last one to three seconds and end in
// the pose that the next animation starts from.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "RigPoses.hpp"

namespace contentgen {

namespace {

constexpr float kPi = 3.14159265f;
// Treats a posture as a plain row of floats, so blending needs no list of its members. That works
// only while each member of `Posture` is a float.
constexpr std::size_t kFields = sizeof(Posture) / sizeof(float);
using Fields = std::array<float, kFields>;
// `std::bit_cast` requires equal sizes; this stops the build here if they ever differ.
static_assert(sizeof(Fields) == sizeof(Posture));

// Smoothstep: the slope is zero at both ends, so a move starts and stops softly. A quarter of the
// way in time gives 0.0625 * 2.5, about 0.16 of the way in movement. The clamp holds 0 before the
// start and 1 after the end.
float Ease(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Gives `a` at `t` 0 and `b` at 1. Angles are blended as plain numbers, so going from 0 to 360 is
// a whole turn, not standing still.
Posture Mix(const Posture& a, const Posture& b, float t) {
  const Fields x = std::bit_cast<Fields>(a), y = std::bit_cast<Fields>(b);
  Fields out;
  for (std::size_t i = 0; i < kFields; ++i) out[i] = x[i] + (y[i] - x[i]) * t;
  return std::bit_cast<Posture>(out);
}

// 0 just after `from`, rising to 1 at `to`.
float Progress(float t, float from, float to) {
  // `from` and `to` must differ, or this divides by zero.
  return Ease((t - from) / (to - from));
}

// Talking: the mouth opens and closes a few times a second between `from` and `to`.
float Talk(float t, float from, float to) {
  if (t < from || t > to) return 0;
  // The shift of a quarter period makes the mouth start closed at `from`. It is fully open 0.11 s
  // later and closed again after 0.22 s, about four and a half times a second.
  return 0.5f + 0.5f * std::sin(2 * kPi * (t - from) / 0.22f - kPi / 2);
}

// A spin between `from` and `to`: the figure narrows to its side and comes back mirrored, twice.
float Spin(float t, float from, float to) {
  // The cosine runs from 1 through -1 halfway and back to 1. Outside the window `Progress` stays
  // at 0 or 1 and both give 1, so the figure faces front before and after.
  return std::cos(2 * kPi * Progress(t, from, to));
}

// Drumming: how far a hand is raised (0 on the drum, 1 up), for a hand that hits every `period`
// seconds from `first` on.
float Raised(float t, float period, float first) {
  // `fmod` keeps the sign of its first argument, so ten periods are added to keep the phase
  // between 0 and 1 when `t` is before `first`. With period 1.2, `first` 0.6 and `t` 0, 11.4
  // leaves 0.6: phase 0.5, the hand fully up.
  const float phase = std::fmod(t - first + 10 * period, period) / period;
  // The power of 0.7 lifts the middle values (0.5 becomes about 0.62), so the hand stays high
  // longer and drops to the drum more sharply.
  return std::pow(0.5f - 0.5f * std::cos(2 * kPi * phase), 0.7f);
}

// The drummer's arms for how far each hand is raised.
void Drum(Posture& p, float left, float right, float reach = 1) {
  // Overwrites the six arm and stick fields, so anything added to them has to come after this
  // call. `reach` scales only the swing, not the resting pose: a fully raised arm is at 63 with
  // reach 1 and at 72 with 1.5.
  p.armL = 45 + 18 * left * reach;
  p.elbowL = 110 + 22 * left * reach;
  p.stickL = 45 * left * reach;
  p.armR = 45 + 18 * right * reach;
  p.elbowR = 110 + 22 * right * reach;
  p.stickR = 45 * right * reach;
}

// --- Mirel: waves, hums and bounces, the livelier twin

constexpr float kMirelBeat = 60.f / 92;

// The periods 2.4, 1.2 and 0.6 all fit whole into the 2.4 s loop, so its end meets its start. A
// new period here must do so too.
Posture MirelWaiting(float t) {
  Posture p{.hipX = 6 * Wave(t, 2.4f),
            .squash = 0.01f * Wave(t, 1.2f),
            .body = 3 * Wave(t, 2.4f),
            .head = 5 * Wave(t, 2.4f, 0.2f),
            .armL = 16,
            .elbowL = 20,
            .armR = 150,
            .elbowR = 20 + 24 * Wave(t, 0.6f)};
  // The blink lasts from 1.62 to 1.78, well inside the loop, so the eyes are open at the seam.
  p.blink = Bump(t, 1.7f, 0.16f);
  return p;
}

// One sway to both sides takes two beats, while `h` returns to 0 on each beat.
Posture MirelSway(float t) {
  const float T = 2 * kMirelBeat, w = Wave(t, T), h = Hop(t, kMirelBeat);
  // Hips and body get opposite signs, so she leans against her sway. `max` with `w` and `-w` lets
  // only one leg swing out at a time. Factors of `1 - h` bend the knees and open the mouth most on
  // the beat.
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

Posture MirelRainbow(float t) {
  const float T = 2 * kMirelBeat, w = Wave(t, T), h = Hop(t, kMirelBeat);
  // Both arms stay high and trade places: at `w` 1 the left is at 175 and the right at 135, and at
  // -1 the other way round. The elbows turn against the arms. Here body and hips move with the
  // same sign, unlike in the sway.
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

// Expects `t` within the two-beat loop: the first beat raises one fist, the second the other.
Posture MirelJumps(float t) {
  const float a = Hop(t, kMirelBeat);
  // The change of fist falls on the beat, where `a` is 0 and both arms are at 40, so the swap
  // makes no visible jump.
  const bool rightFist = t < kMirelBeat;
  // The second arm follows at a quarter of the height: at the top the leading arm is at 170 and
  // the other at 72.5.
  const float fist = a, other = 0.25f * a;
  // The fourth power limits the squash to the moment around landing: 0.07 on the ground, already
  // below zero at half height, and -0.03 (stretched) at the top.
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

// The pose between kicks. The kick loop begins and ends in it and the dance "G" starts from it, so
// a change here keeps those joined.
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

// Kicks to one side and then the other in two beats, built from keys instead of waves.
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
  // The second kick is the first one mirrored: limbs change sides here, and the sideways values
  // change sign below. Skirt, joy and mouth have no side and stay as copied.
  Posture right = left;
  std::swap(right.armL, right.armR);
  std::swap(right.elbowL, right.elbowR);
  std::swap(right.legL, right.legR);
  std::swap(right.kneeL, right.kneeR);
  // These are written out, not computed, so they must follow if the hips, body or head of `left`
  // change.
  right.hipX = -20, right.body = 10, right.head = 6;
  // The base pose falls on each beat and the kicks halfway between, at about 0.33 and 0.98 s.
  // First and last key are the same pose, which closes the loop.
  return Between({{0, kMirelKickBase},
                  {b / 2, left},
                  {b, kMirelKickBase},
                  {1.5f * b, right},
                  {2 * b, kMirelKickBase}},
                 t);
}

// The pose reached at 1.35 s in "G", just before she eases into the cheer.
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

// The 1.6 s loop holds one sway and two bounces. Its pose at time 0 is the last key of "G", so the
// loop takes over without a jump.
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

// --- Sabra: calmer, claps and spins

constexpr float kTapBeat = 0.6f;         // the tap loop of her first dance, 100 beats a minute
// About 0.43 s. The shuffle's loop takes two of these, 0.86 s.
constexpr float kFastBeat = 60.f / 140;  // the fast shuffle

Posture SabraWaiting(float t) {
  Posture p{.lift = 5 * std::max(0.f, Wave(t, 1.2f)),
            .body = 3 * Wave(t, 2.4f),
            .head = 9 * Wave(t, 2.4f, 0.25f),
            .armL = 10,
            .elbowL = 100,
            .armR = 10,
            .elbowR = 100};
  // The two blinks are far enough apart not to overlap, so their sum stays within 1.
  p.blink = Bump(t, 0.9f, 0.16f) + Bump(t, 2.0f, 0.16f);
  return p;
}

// The hands meet on the beat: with `h` 0 the arms have the 20 and 130 of `kSabraClasped`. Halfway
// between beats they open to 45 and 70.
Posture SabraClaps(float t) {
  const float T = 2 * kTapBeat, w = Wave(t, T), h = Hop(t, kTapBeat);
  return Posture{.hipX = 20 * w,
                 .body = -4 * w,
                 .head = 6 * Wave(t, T, 0.15f),
                 .armL = 20 + 25 * h,
                 .elbowL = 130 - 60 * h,
                 .armR = 20 + 25 * h,
                 .elbowR = 130 - 60 * h,
                 .legL = 6 + 10 * std::max(0.f, -w),
                 .kneeL = 16 * (1 - h),
                 .legR = 6 + 10 * std::max(0.f, w),
                 .kneeR = 16 * (1 - h),
                 .skirt = 0.2f + 0.2f * h,
                 .mouth = 0.7f * (1 - h)};
}

// While `w` is positive the left knee bends and the right arm rises, and while it is negative the
// opposite pair moves. Where they change over, both terms are 0, so the switch is smooth.
Posture SabraShuffle(float t) {
  const float T = 2 * kFastBeat, w = Wave(t, T), h = Hop(t, kFastBeat);
  return Posture{.hipX = 10 * w,
                 .squash = 0.04f * (1 - h),
                 .body = 6 * w,
                 .head = -5 * w,
                 .armL = 30 + 60 * std::max(0.f, -w),
                 .elbowL = 70,
                 .armR = 30 + 60 * std::max(0.f, w),
                 .elbowR = 70,
                 .legL = 6,
                 .kneeL = 55 * std::max(0.f, w),
                 .legR = 6,
                 .kneeR = 55 * std::max(0.f, -w),
                 .skirt = 0.4f + 0.4f * h,
                 .joy = 1,
                 .mouth = 0.5f + 0.5f * h};
}

// Held at the end of "D" and used as the first key of "E", which ties the two together.
const Posture kSabraGrand{.body = 6,
                          .armL = 155,
                          .elbowL = 10,
                          .armR = 155,
                          .elbowR = 10,
                          .legR = 25,
                          .skirt = 0.3f,
                          .joy = 1,
                          .mouth = 1};
// Last key of "E" and first key of "F".
const Posture kSabraClasped{
    .armL = 20, .elbowL = 130, .armR = 20, .elbowR = 130, .joy = 1, .mouth = 0.4f};

// Happy hops with both hands waving up high.
Posture SabraHop(float t) {
  // The 1.6 s loop has two hops. The forearms wave once per hop, while body and head sway once
  // over both.
  const float h = Hop(t, 0.8f), w = Wave(t, 0.8f);
  return Posture{.lift = 22 * h,
                 .body = 3 * Wave(t, 1.6f),
                 .head = 8 * Wave(t, 1.6f),
                 .armL = 150,
                 .elbowL = 15 + 20 * w,
                 .armR = 150,
                 .elbowR = 15 - 20 * w,
                 .legL = 4 + 8 * h,
                 .legR = 4 + 8 * h,
                 .skirt = 0.3f * h,
                 .joy = 1,
                 .mouth = 0.3f + 0.4f * h};
}

// --- Tobin: the drummer, his drum at his hips and a stick in each hand

constexpr float kTobinTap = 0.6f;
// The same tempo as Sabra's fast shuffle, kept as a constant of its own.
constexpr float kTobinFast = 60.f / 140;

Posture TobinWaiting(float t) {
  // Nods to a beat of his own and taps his foot while he twirls a stick.
  Posture p{.hipX = 8 * Wave(t, 2.0f),
            .body = 3 * Wave(t, 2.0f),
            .head = 6 * Wave(t, 0.5f),
            .armR = 40,
            .elbowR = 110,
            .kneeL = 16 * Hop(t, 0.5f)};
  // One full turn in the 2 s loop. It ends at 360, which looks the same as the 0 it restarts from.
  p.stickR = 360 * t / 2.0f;  // twirls a stick
  p.blink = Bump(t, 1.3f, 0.16f);
  return p;
}

// `T` is two taps, so each hand strikes once in the loop, and the hops and nods keep the single
// tap.
Posture TobinDrumming(float t) {
  const float T = 2 * kTobinTap, h = Hop(t, kTobinTap);
  // Arms and sticks are left out here because `Drum` fills them in below. The head is at 3 on the
  // beat and -3 between beats: a nod with each hit.
  Posture p{.hipX = 10 * Wave(t, T),
            .body = 4 * Wave(t, T),
            .head = -6 * h + 3,
            .kneeL = 20 * (1 - h),
            .kneeR = 20 * (1 - h),
            .mouth = 0.6f * (1 - h)};
  // The right hand starts one tap later, so the hits alternate: left at 0, right at 0.6 s.
  Drum(p, Raised(t, T, 0), Raised(t, T, kTobinTap));
  return p;
}

// Like the plain drumming, but he jumps on each beat and lands as the left hand strikes.
Posture TobinRolling(float t) {
  const float T = 2 * kTobinFast, h = Hop(t, kTobinFast);
  Posture p{.lift = 35 * h,
            .squash = 0.05f * std::pow(1 - h, 4.f),
            .body = 5 * Wave(t, T),
            .head = 10 * Wave(t, T),
            .legL = 8 + 10 * h,
            .kneeL = 15 * (1 - h),
            .legR = 8 + 10 * h,
            .kneeR = 15 * (1 - h),
            .joy = 1,
            .mouth = 0.4f + 0.6f * h};
  // Each hand now hits once per beat with the right half a beat behind, making two hits a beat,
  // with swings half as large again.
  Drum(p, Raised(t, T / 2, 0), Raised(t, T / 2, T / 4), 1.5f);
  return p;
}

// Last key of "E" and first key of "F", so both dances share the pose.
const Posture kTobinV{.armL = 155,
                      .elbowL = 10,
                      .armR = 155,
                      .elbowR = 10,
                      .joy = 1,
                      .mouth = 0.8f,
                      .stickL = 30,
                      .stickR = 30};

// Hops with both sticks up, twirling them.
Posture TobinHappy(float t) {
  // Two hops per 1.6 s loop. The sticks turn in opposite directions, one whole turn each, so they
  // look the same at the end as at the start.
  const float h = Hop(t, 0.8f), w = Wave(t, 1.6f);
  return Posture{.lift = 24 * h,
                 .body = 3 * w,
                 .head = 6 * Wave(t, 1.6f, 0.25f),
                 .armL = 135 + 15 * w,
                 .elbowL = 10,
                 .armR = 135 - 15 * w,
                 .elbowR = 10,
                 .joy = 1,
                 .mouth = 0.3f + 0.3f * h,
                 .stickL = -360 * t / 1.6f,
                 .stickR = 360 * t / 1.6f};
}

}  // namespace

// `phase` counts in periods, not radians: 0.25 starts the wave at its peak.
float Wave(float t, float period, float phase) {
  return std::sin(2 * kPi * (t / period + phase));
}

// The sine's own period is two beats, and `abs` folds its lower half up. This gives a round top
// and a sharp turn at 0, like a ball hitting the floor. With a beat of 0.8 it is 0 at 0 and 0.8 s,
// and 1 at 0.4 s.
float Hop(float t, float beat) {
  return std::abs(std::sin(kPi * t / beat));
}

// `d` is the distance from the centre in half widths. At `d` 1 the cosine gives 0, so the bump
// joins the flat part without a step. A blink at 1.7 with width 0.16 has the value 0.5 at 1.66 and
// 1.74.
float Bump(float t, float at, float width) {
  const float d = std::abs(t - at) / (width / 2);
  return d < 1 ? 0.5f * (1 + std::cos(kPi * d)) : 0;
}

// Needs at least one key, in ascending order of time, since the first later key found ends the
// search. Each stretch is eased by itself, so the figure comes to rest at each key, and two
// neighbouring keys with the same pose hold it still.
Posture Between(std::initializer_list<PostureKey> keys, float time) {
  const PostureKey* prev = keys.begin();
  if (time <= prev->time) return prev->pose;
  // Finds the first key later than `time`; `prev` trails one behind. At 0.525 between keys at 0.35
  // and 0.7, progress is 0.5, so a lift going from 0 to 70 is at 35.
  for (const PostureKey* next = prev + 1; next != keys.end(); prev = next++)
    if (time < next->time)
      return Mix(prev->pose, next->pose, Progress(time, prev->time, next->time));
  return prev->pose;
}

// Puts the movement of `b` on top of `a`: only the difference between `b` and the default posture
// is added, so fields that `b` leaves alone change nothing. With 10 in `a`, 6 in `b`, a default of
// 2 and weight 0.5, the result is 12.
Posture Layered(const Posture& a, const Posture& b, float weight) {
  const Fields x = std::bit_cast<Fields>(a), y = std::bit_cast<Fields>(b),
               rest = std::bit_cast<Fields>(Posture{});
  Fields out;
  for (std::size_t i = 0; i < kFields; ++i) out[i] = x[i] + weight * (y[i] - rest[i]);
  return std::bit_cast<Posture>(out);
}

// Each entry gives a name, a length in seconds, whether it loops, and the pose as a function of
// time. For the loops the length must be a whole number of the function's periods, or the figure
// jumps at the seam.
std::vector<Dance> MirelDances() {
  const float b = kMirelBeat;
  return {
      {"A", 2.4f, true, MirelWaiting},
      {"B前", 2.4f, false,
       [](float t) {
         // Joins the waiting loop to the sway by using their poses at time 0 as first and last
         // keys. Between them she crouches, leaps to 70, lands with a squash and gestures while
         // she talks.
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
         // The larger value wins, so talking never closes a mouth that the keys hold open. The
         // window of 1.1 s is five whole openings, so speech also ends with the mouth closed.
         p.mouth = std::max(p.mouth, Talk(t, 1.1f, 2.2f));
         return p;
       }},
      {"B後", 2 * b, true, MirelSway},
      {"C", 2 * b, true, MirelRainbow},
      {"E", 2 * b, true, MirelJumps},
      {"F", 2 * b, true, MirelKicks},
      {"G", 2.2f, false,
       [](float t) {
         // Starts in the base pose of the kicks: a crouch at 0.3, a leap to 110 at 0.65, the
         // landing at 1.0, then the victory pose, easing into the first moment of the cheer.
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

// The once-only dances take their first and last keys from their neighbours' poses at time 0 or
// from the shared constants, so editing one of those moves both sides of the join.
std::vector<Dance> SabraDances() {
  return {
      {"A", 2.4f, true, SabraWaiting},
      {"B開始", 1.2f, false,
       [](float t) {
         Posture p = Between(
             {{0, SabraWaiting(0)},
              {0.15f,
               Posture{
                   .armL = 60, .elbowL = 40, .armR = 60, .elbowR = 40, .kneeL = 20, .kneeR = 20}},
              {0.45f,
               Posture{.lift = 30, .armL = 80, .elbowL = 0, .armR = 80, .elbowR = 0, .skirt = 1}},
              {0.75f, Posture{.armL = 100,
                              .elbowL = 0,
                              .armR = 100,
                              .elbowR = 0,
                              .skirt = 0.6f,
                              .joy = 1,
                              .mouth = 1}},
              {1.2f, SabraClaps(0)}},
             t);
         // Set after the blend because the keys say nothing about turning. The spin is halfway,
         // fully mirrored, at 0.45 s, the top of the small leap.
         p.turn = Spin(t, 0.15f, 0.75f);
         return p;
       }},
      {"B開始後", 2 * kTapBeat, true, SabraClaps},
      {"C", 2 * kFastBeat, true, SabraShuffle},
      {"D", 1.8f, false,
       [](float t) {
         // Leaves the shuffle with a crouch, a spinning jump and a landing. The grand pose is
         // reached at 1.1 and given again at 1.8, which holds it.
         Posture p = Between({{0, SabraShuffle(0)},
                              {0.2f, Posture{.squash = 0.05f,
                                             .armL = 30,
                                             .elbowL = 60,
                                             .armR = 30,
                                             .elbowR = 60,
                                             .kneeL = 30,
                                             .kneeR = 30}},
                              {0.5f, Posture{.lift = 60,
                                             .armL = 90,
                                             .elbowL = 0,
                                             .armR = 90,
                                             .elbowR = 0,
                                             .skirt = 1,
                                             .joy = 1,
                                             .mouth = 1}},
                              {0.85f, Posture{.squash = 0.05f,
                                              .armL = 120,
                                              .armR = 120,
                                              .kneeL = 25,
                                              .kneeR = 25,
                                              .skirt = 0.6f,
                                              .joy = 1,
                                              .mouth = 1}},
                              {1.1f, kSabraGrand},
                              {1.8f, kSabraGrand}},
                             t);
         // Timed to the jump: halfway round at 0.5 s, where the lift peaks at 60, and facing front
         // again before the landing key at 0.85.
         p.turn = Spin(t, 0.2f, 0.8f);
         return p;
       }},
      {"E", 2.0f, false,
       [](float t) {
         const Posture curtsy{.body = 4,
                              .head = 14,
                              .armL = 45,
                              .elbowL = -20,
                              .armR = 45,
                              .elbowR = -20,
                              .kneeL = 35,
                              .kneeR = 35,
                              .skirt = 0.8f,
                              .joy = 1};
         // The curtsy appears in two keys, so she stays down from 0.5 to 1.4 s before rising into
         // the clasped pose.
         return Between({{0, kSabraGrand}, {0.5f, curtsy}, {1.4f, curtsy}, {2.0f, kSabraClasped}},
                        t);
       }},
      {"F", 2.0f, false,
       [](float t) {
         const Posture left{.hipX = -12,
                            .body = 6,
                            .head = 10,
                            .armL = 150,
                            .elbowL = 10,
                            .armR = 20,
                            .elbowR = 110,
                            .joy = 1,
                            .mouth = 1};
         // Starts as a copy for the shared joy and mouth; then the sides are exchanged by hand. A
         // change to the arms or lean of `left` has to be repeated here.
         Posture right = left;
         right.hipX = 12, right.body = -6, right.head = -10;
         right.armL = 20, right.elbowL = 110, right.armR = 150, right.elbowR = 10;
         Posture p = Between({{0, kSabraClasped},
                              {0.4f, left},
                              {0.9f, left},
                              {1.2f, right},
                              {1.7f, right},
                              {2.0f, SabraHop(0)}},
                             t);
         // A quick wave of the forearm, 25 either way, more than three times a second. It is added
         // to the elbows after the blend, so the keys hold only the resting angle.
         const float wave = 25 * Wave(t, 0.3f);
         // The left hand's wave fades in by 0.4 s and hands over to the right between 0.9 and 1.2;
         // at 1.05 each has half. The right fades out by 2.0, so both ends still match the
         // neighbouring poses.
         p.elbowL += wave * (1 - Progress(t, 0.9f, 1.2f)) * Progress(t, 0.1f, 0.4f);
         p.elbowR += wave * Progress(t, 0.9f, 1.2f) * (1 - Progress(t, 1.7f, 2.0f));
         return p;
       }},
      {"G", 1.6f, true, SabraHop},
  };
}

// Same joins as for the twins: each once-only dance starts in the pose the one before leaves and
// ends in the one the next begins with.
std::vector<Dance> TobinDances() {
  return {
      {"A", 2.0f, true, TobinWaiting},
      {"B", 1.8f, false,
       [](float t) {
         // The arms are too short to reach over his head: the hands stay beside it and the
         // sticks meet above it.
         const Posture up{.armL = 140,
                          .elbowL = 0,
                          .armR = 140,
                          .elbowR = 0,
                          .mouth = 0.5f,
                          .stickL = -60,
                          .stickR = -60};
         // The raised pose is held from 0.3 to 1.4 s, and the stick clicks below are added on top
         // of it.
         Posture p =
             Between({{0, TobinWaiting(0)}, {0.3f, up}, {1.4f, up}, {1.8f, TobinDrumming(0)}}, t);
         float click = 0;
         // Four clicks 0.3 s apart. Each bump is 0.2 wide, so they don't overlap and `click` stays
         // between 0 and 1.
         for (float at : {0.45f, 0.75f, 1.05f, 1.35f}) click += Bump(t, at, 0.2f);
         // At the peak of a click both sticks go from -60 to -74, while the head and knees give a
         // little with them.
         p.stickL -= 14 * click;
         p.stickR -= 14 * click;
         p.head += 5 * click;
         p.kneeL += 10 * click;
         p.kneeR += 10 * click;
         p.mouth = std::max(p.mouth, click);
         return p;
       }},
      {"C", 2 * kTobinTap, true, TobinDrumming},
      {"D", 2 * kTobinFast, true, TobinRolling},
      {"E", 1.8f, false,
       [](float t) {
         Posture slam{.squash = 0.08f, .kneeL = 35, .kneeR = 35, .joy = 1, .mouth = 1};
         // Zero for both hands puts them on the drum. It must happen before `slam` is used as a
         // key below.
         Drum(slam, 0, 0);
         // From the roll he lifts both sticks, slams them down within 0.2 s, jumps to 80, lands
         // and settles into the V pose.
         return Between({{0, TobinRolling(0)},
                         {0.45f, Posture{.squash = -0.03f,
                                         .armL = 150,
                                         .elbowL = 0,
                                         .armR = 150,
                                         .elbowR = 0,
                                         .kneeL = 10,
                                         .kneeR = 10,
                                         .stickL = -40,
                                         .stickR = -40}},
                         {0.65f, slam},
                         {1.05f, Posture{.lift = 80,
                                         .armL = 150,
                                         .elbowL = 10,
                                         .armR = 150,
                                         .elbowR = 10,
                                         .legL = 20,
                                         .legR = 20,
                                         .joy = 1,
                                         .mouth = 1,
                                         .stickL = 30,
                                         .stickR = 30}},
                         {1.35f, Posture{.squash = 0.05f,
                                         .armL = 160,
                                         .elbowL = 10,
                                         .armR = 160,
                                         .elbowR = 10,
                                         .kneeL = 25,
                                         .kneeR = 25,
                                         .joy = 1,
                                         .mouth = 1,
                                         .stickL = 30,
                                         .stickR = 30}},
                         {1.8f, kTobinV}},
                        t);
       }},
      {"F", 2.0f, false,
       [](float t) {
         const Posture point{.body = -6,
                             .head = 8,
                             .armL = 35,
                             .elbowL = 100,
                             .armR = 95,
                             .elbowR = -10,
                             .joy = 1,
                             .mouth = 1,
                             .stickR = 70};
         // Ends in the default posture, which is also the first key of "G".
         Posture p = Between({{0, kTobinV}, {0.4f, point}, {1.6f, point}, {2.0f, Posture{}}}, t);
         // Nods while he points. The two fades confine them to 0.6 to 1.6 s, inside the hold from
         // 0.4 to 1.6, so the joins with the other dances stay untouched.
         p.head += 6 * Wave(t, 0.4f) * Progress(t, 0.6f, 0.8f) * (1 - Progress(t, 1.4f, 1.6f));
         return p;
       }},
      {"G", 1.6f, false,
       [](float t) {
         Posture p = Between(
             {{0, Posture{}},
              {0.3f, Posture{.armR = 150, .elbowR = 0, .mouth = 0.5f}},
              {1.1f, Posture{.armR = 150, .elbowR = 10, .joy = 1, .mouth = 1}},
              {1.4f, Posture{.squash = 0.05f, .head = -12, .kneeL = 15, .kneeR = 15, .joy = 1}},
              {1.6f, TobinHappy(0)}},
             t);
         // Two whole turns of the raised stick, added after the blend. The angle stays at 720
         // until the end, which looks the same as the 0 where the next loop begins.
         p.stickR += 720 * Progress(t, 0.3f, 1.1f);
         return p;
       }},
      {"H", 1.6f, true, TobinHappy},
  };
}

}  // namespace contentgen
