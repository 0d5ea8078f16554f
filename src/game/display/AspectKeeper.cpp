/*
 * Recomputes the camera's viewport from the window size each frame, in fractions of the window.
 */
#include "game/display/AspectKeeper.hpp"

#include "platform/Engine.hpp"

tempo::Rect AspectKeeper::KeptViewport(tempo::Vec2 aspect, tempo::Size window) {
  const float target = aspect.x / aspect.y;
  const float current = static_cast<float>(window.width) / static_cast<float>(window.height);
  const float s = target / current;
  // For 16:9 in 2560 x 1080, s is 0.75 and the picture starts at x 0.125.
  if (s < 1) return {0.5f - s / 2, 0, s, 1};
  const float t = 1 / s;
  return {0, 0.5f - t / 2, 1, t};
}

void AspectKeeper::Update() {
  if (tempo::Camera* camera = targetCamera.Get())
    camera->SetViewport(KeptViewport(aspectVec, engine().display().windowSize()));
}
