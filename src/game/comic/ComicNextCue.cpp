/*
 * Pulses the arrow's alpha and scale while the comic waits for the reader. Update compares the
 * comic's answer with shown_ each frame, and only a change restarts the clock and calls Show,
 * which on hiding returns the arrow to rest.
 */
#include "game/comic/ComicNextCue.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

void ComicNextCue::Update() {
  const bool waiting = comic->WaitsForReader();
  if (waiting != shown_) {
    shownFor_ = 0;
    Show(waiting);
  }
  if (!waiting) return;
  shownFor_ += engine().time().deltaTime;
  // 0 at the start of a pulse, 1 at its middle.
  const double phase = std::fmod(shownFor_, kPulsePeriod) / kPulsePeriod;
  // At 0.3 s phase is 0.25 and swing 0.5, which gives scale 1.06.
  const float swing = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
  const float appear = std::min(1.f, static_cast<float>(shownFor_) / kAppearTime);
  arrow->color.a = appear * (kDimAlpha + (kBrightAlpha - kDimAlpha) * swing);
  if (auto* rect = arrow->gameObject().GetComponent<tempo::RectTransform>()) {
    const float scale = 1 + kPulseGrowth * swing;
    rect->localScale = {scale, scale};
  }
}

void ComicNextCue::Show(bool shown) {
  shown_ = shown;
  if (shown) return;
  arrow->color.a = 0;
  if (auto* rect = arrow->gameObject().GetComponent<tempo::RectTransform>())
    rect->localScale = {1, 1};
}
