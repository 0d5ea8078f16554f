/*
 * Computes figure poses as functions of time. `Between` finds the two keys around a moment and
 * blends them through `Progress`, `Ease` and `Mix`, while the wave, hop and bump shapes supply
 * motion that repeats or comes once. The functions keep no state, so any moment can be asked for
 * in any order.
 */
#include "PostureMath.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace contentgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr std::size_t kFields = sizeof(Posture) / sizeof(float);
using Fields = std::array<float, kFields>;
static_assert(sizeof(Fields) == sizeof(Posture));

float Ease(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Blends by position in memory, so each member of `Posture` must be a float.
Posture Mix(const Posture& a, const Posture& b, float t) {
  const Fields x = std::bit_cast<Fields>(a), y = std::bit_cast<Fields>(b);
  Fields out;
  for (std::size_t i = 0; i < kFields; ++i) out[i] = x[i] + (y[i] - x[i]) * t;
  return std::bit_cast<Posture>(out);
}

}  // namespace

float Progress(float t, float from, float to) {
  return Ease((t - from) / (to - from));
}

float Talk(float t, float from, float to) {
  if (t < from || t > to) return 0;
  return 0.5f + 0.5f * std::sin(2 * kPi * (t - from) / 0.22f - kPi / 2);
}

float Spin(float t, float from, float to) {
  return std::cos(2 * kPi * Progress(t, from, to));
}

float Raised(float t, float period, float first) {
  // The ten added periods keep `fmod` from going negative while `t` is before `first`.
  const float phase = std::fmod(t - first + 10 * period, period) / period;
  return std::pow(0.5f - 0.5f * std::cos(2 * kPi * phase), 0.7f);
}

void Drum(Posture& p, float left, float right, float reach) {
  p.armL = 45 + 18 * left * reach;
  p.elbowL = 110 + 22 * left * reach;
  p.stickL = 45 * left * reach;
  p.armR = 45 + 18 * right * reach;
  p.elbowR = 110 + 22 * right * reach;
  p.stickR = 45 * right * reach;
}

float Wave(float t, float period, float phase) {
  return std::sin(2 * kPi * (t / period + phase));
}

float Hop(float t, float beat) {
  return std::abs(std::sin(kPi * t / beat));
}

float Bump(float t, float at, float width) {
  const float d = std::abs(t - at) / (width / 2);
  return d < 1 ? 0.5f * (1 + std::cos(kPi * d)) : 0;
}

// Needs at least one key, with times in ascending order.
Posture Between(std::initializer_list<PostureKey> keys, float time) {
  const PostureKey* prev = keys.begin();
  if (time <= prev->time) return prev->pose;
  for (const PostureKey* next = prev + 1; next != keys.end(); prev = next++)
    if (time < next->time)
      return Mix(prev->pose, next->pose, Progress(time, prev->time, next->time));
  return prev->pose;
}

}  // namespace contentgen
