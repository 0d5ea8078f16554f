// Tobin, the drummer, his drum at his hips and a stick in each hand: his animations in the order
// the game plays them. His loops keep the beat of the tap loops that play with them (100 and 140
// beats a minute); the once-only ones end in the pose that the next animation starts from.

#include <algorithm>
#include <cmath>

#include "PostureMath.hpp"

namespace contentgen {

namespace {

constexpr float kTobinTap = 0.6f;
constexpr float kTobinFast = 60.f / 140;

Posture TobinWaiting(float t) {
  // Nods to a beat of his own and taps his foot while he twirls a stick.
  Posture p{.hipX = 8 * Wave(t, 2.0f),
            .body = 3 * Wave(t, 2.0f),
            .head = 6 * Wave(t, 0.5f),
            .armR = 40,
            .elbowR = 110,
            .kneeL = 16 * Hop(t, 0.5f)};
  p.stickR = 360 * t / 2.0f;  // twirls a stick
  p.blink = Bump(t, 1.3f, 0.16f);
  return p;
}

Posture TobinDrumming(float t) {
  const float T = 2 * kTobinTap, h = Hop(t, kTobinTap);
  Posture p{.hipX = 10 * Wave(t, T),
            .body = 4 * Wave(t, T),
            .head = -6 * h + 3,
            .kneeL = 20 * (1 - h),
            .kneeR = 20 * (1 - h),
            .mouth = 0.6f * (1 - h)};
  Drum(p, Raised(t, T, 0), Raised(t, T, kTobinTap));
  return p;
}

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
  Drum(p, Raised(t, T / 2, 0), Raised(t, T / 2, T / 4), 1.5f);
  return p;
}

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
         Posture p =
             Between({{0, TobinWaiting(0)}, {0.3f, up}, {1.4f, up}, {1.8f, TobinDrumming(0)}}, t);
         float click = 0;
         for (float at : {0.45f, 0.75f, 1.05f, 1.35f}) click += Bump(t, at, 0.2f);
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
         Drum(slam, 0, 0);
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
         Posture p = Between({{0, kTobinV}, {0.4f, point}, {1.6f, point}, {2.0f, Posture{}}}, t);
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
         p.stickR += 720 * Progress(t, 0.3f, 1.1f);
         return p;
       }},
      {"H", 1.6f, true, TobinHappy},
  };
}

}  // namespace contentgen
