#pragma once

namespace tempo {

// The game's frame rate: the engine's target until a screen asks for another, the rate every
// screen of the game asks for, and, as one frame's seconds, the fixed step of a headless run
// that is given none.
inline constexpr int kFrameRate = 30;
inline constexpr float kFrameSeconds = 1.0f / kFrameRate;

struct FrameTime {
  float deltaTime = 0;  // duration of the last frame, seconds
  double time = 0;      // sum of all frame durations so far
  long frameCount = 0;  // frames run so far
};

// Durations are sums of 32-bit frame times: without slack, half a second at 30 frames per
// second would end a frame late on rounding alone (fifteen frames leave 2e-8 s). Every "has
// this much time passed" of the platform and the game allows this much.
inline constexpr double kFrameTimeSlack = 1e-5;

}  // namespace tempo
