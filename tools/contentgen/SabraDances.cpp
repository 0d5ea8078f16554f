// Sabra, calmer: she claps and spins, animation by animation in the order the game plays them.
// Her loops keep the beat of the tap loops that play with them (100 and 140 beats a minute); the
// once-only ones end in the pose that the next animation starts from.

#include <algorithm>

#include "PostureMath.hpp"

namespace contentgen {

namespace {

constexpr float kTapBeat = 0.6f;         // the tap loop of her first dance, 100 beats a minute
// The 60.f keeps this a floating-point division; with two integers it would be 0. One beat lasts
// about 0.429 s.
constexpr float kFastBeat = 60.f / 140;  // the fast shuffle

// The times given to Wave, 1.2 and 2.4, both divide the 2.4 s of animation A, so the loop's end
// meets its start. A new movement needs a period that does the same.
Posture SabraWaiting(float t) {
  Posture p{.lift = 5 * std::max(0.f, Wave(t, 1.2f)),
            .body = 3 * Wave(t, 2.4f),
            .head = 9 * Wave(t, 2.4f, 0.25f),
            .armL = 10,
            .elbowL = 100,
            .armR = 10,
            .elbowR = 100};
  // The two bumps lie 1.1 s apart and clear of the loop's ends, so their sum doesn't stack them
  // and neither is cut at the seam.
  p.blink = Bump(t, 0.9f, 0.16f) + Bump(t, 2.0f, 0.16f);
  return p;
}

// One sway (w) takes two taps, 1.2 s, and h runs once per tap. At h = 0 the arms at 20 and the
// elbows at 130 close the hands; at h = 1 they are at 45 and 70. Of max(0, -w) and max(0, w) at
// least one is 0, so the legs swing out in turn.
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

// Each arm rises with the opposite knee. At w = 1 the right arm is at 90 and the left knee at 55,
// while the left arm stays at 30 and the right knee at 0.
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

// D ends in this pose and E starts from it, so an edit here changes both and the join stays
// smooth.
const Posture kSabraGrand{.body = 6,
                          .armL = 155,
                          .elbowL = 10,
                          .armR = 155,
                          .elbowR = 10,
                          .legR = 25,
                          .skirt = 0.3f,
                          .joy = 1,
                          .mouth = 1};
// Joins E to F. The arm angles are those of SabraClaps at h = 0.
const Posture kSabraClasped{
    .armL = 20, .elbowL = 130, .armR = 20, .elbowR = 130, .joy = 1, .mouth = 0.4f};

// Happy hops with both hands waving up high.
Posture SabraHop(float t) {
  // Hop and wave take 0.8 s and the sway below 1.6 s, so G's 1.6 s hold two hops and one sway. The
  // elbows move against each other and add up to 30.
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
}  // namespace

// Each row gives a name, a length in seconds, whether it repeats, and the function from time to
// posture. The once-only rows take their first and last keys from their neighbours' own functions
// or shared poses, so a changed loop start carries over. Keep the last key's time equal to the
// row's length, or the join moves.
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
         // No key holds a turn, so it is set after the blend. It starts with the crouch at 0.15 s
         // and ends with the key at 0.75 s.
         p.turn = Spin(t, 0.15f, 0.75f);
         return p;
       }},
      {"B開始後", 2 * kTapBeat, true, SabraClaps},
      {"C", 2 * kFastBeat, true, SabraShuffle},
      {"D", 1.8f, false,
       [](float t) {
         // The grand pose is given twice, at 1.1 and 1.8 s, which holds it still for 0.7 s.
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
         // The curtsy is held from 0.5 to 1.4 s by the same repeated key.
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
         // The mirror image: sideways values change sign and the arms swap, while joy and mouth
         // carry over. A lopsided value added to `left` must be mirrored here too.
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
         const float wave = 25 * Wave(t, 0.3f);
         // The wave fades in on the raised left hand, passes to the right between 0.9 and 1.2 s,
         // where the two shares add up to 1, and is gone by 2.0 s. At both ends it adds nothing,
         // so the first and last poses stay exact.
         p.elbowL += wave * (1 - Progress(t, 0.9f, 1.2f)) * Progress(t, 0.1f, 0.4f);
         p.elbowR += wave * Progress(t, 0.9f, 1.2f) * (1 - Progress(t, 1.7f, 2.0f));
         return p;
       }},
      {"G", 1.6f, true, SabraHop},
  };
}

}  // namespace contentgen
