#pragma once

// The play screen's characters in motion: a pose says how the figure stands in the words of a
// choreographer (arms raised so far, knees bent so far), and a dance is a pose over time. The rig
// writer turns poses into bone values and samples each dance into keys.

#include <functional>
#include <string>
#include <vector>

namespace contentgen {

// Angles in degrees. An arm's raise is 0 hanging down, 90 held out sideways, 180 straight up; its
// elbow bends the forearm inwards (towards the body) when positive. A leg's spread moves its foot
// outwards; a knee bends the leg outwards and brings the foot back under it. L is the figure's
// own left, on the picture's left.
struct Posture {
  float hipX = 0;    // sideways shift of the hips, rig units
  float lift = 0;    // how far the lower foot is off the ground (a jump), rig units
  float squash = 0;  // squash (positive) or stretch (negative) of the whole figure, a fraction
  float turn = 1;    // 1 facing us, -1 mirrored: a spin passes through 0
  float body = 0;    // lean of the upper body, counter-clockwise
  float head = 0;    // tilt of the head on the body, counter-clockwise
  float tail = 0;    // extra swing of the ponytail
  float armL = 14, elbowL = 14, armR = 14, elbowR = 14;
  float legL = 4, kneeL = 0, legR = 4, kneeR = 0;
  float skirt = 0;               // how far the skirt flares out, 0..1
  float joy = 0;                 // 0 round eyes, 1 laughing eyes
  float blink = 0;               // 1 closes the round eyes
  float mouth = 0;               // 0 a smile, 1 an open laughing mouth
  float stickL = 0, stickR = 0;  // extra turn of a drumstick in the hand, positive inwards
};

struct Dance {
  std::string name;
  float duration;  // seconds
  bool loops;
  std::function<Posture(float seconds)> at;
};

std::vector<Dance> MirelDances();
std::vector<Dance> SabraDances();
std::vector<Dance> TobinDances();

}  // namespace contentgen
