#pragma once

// The arithmetic the dances are written in: easing between keys, the shapes of beats, bounces and
// blinks over time, and the drummer's arms.

#include <initializer_list>

#include "RigPoses.hpp"

namespace contentgen {

struct PostureKey {
  float time;
  Posture pose;
};
// The pose at `time` between the keys around it, eased in and out; before the first key and
// after the last one the figure holds still.
Posture Between(std::initializer_list<PostureKey> keys, float time);

// sin over a period, starting at `phase` (a fraction of the period).
float Wave(float t, float period, float phase = 0);
// 0 on every beat and 1 halfway between: the height of a bounce.
float Hop(float t, float beat);
// A raised-cosine bump of height 1 centred on `at`, `width` seconds wide (a blink).
float Bump(float t, float at, float width);

// 0 just after `from`, rising to 1 at `to`.
float Progress(float t, float from, float to);
// Talking: the mouth opens and closes a few times a second between `from` and `to`.
float Talk(float t, float from, float to);
// A spin between `from` and `to`: the figure narrows to its side and comes back mirrored, twice.
float Spin(float t, float from, float to);
// Drumming: how far a hand is raised (0 on the drum, 1 up), for a hand that hits every `period`
// seconds from `first` on.
float Raised(float t, float period, float first);
// The drummer's arms for how far each hand is raised.
void Drum(Posture& p, float left, float right, float reach = 1);

}  // namespace contentgen
