/*
 * Turns presses and drags into a value within the range and keeps the handle and fill in step with
 * it. A pointer x becomes a value in ValueAtPointer and goes through SetFromPlayer, which stores
 * it with the same setter that code uses and then notifies. Pixel placements are worked out anew
 * at each call.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/ui/Layout.hpp"

namespace tempo {

namespace {
// Values chosen with the pointer are kept to ten-thousandths of the range: finer than a pixel
// of any track, and a scripted drag to 0.3 lands on 0.3, not on a neighbouring float.
constexpr double kPointerSteps = 10000;
}  // namespace

float Slider::Clamped(float value) const {
  // The ends may be given in either order, but std::clamp needs the lower one first.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  value = std::clamp(value, low, high);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamped(value);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::SetFromPlayer(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping and rounding: with whole numbers, moving from 3.2 to 3.4 stores 3 both
  // times and raises nothing.
  if (value_ == before) return false;
  onValueChanged.Invoke(value_);
  return true;
}

const GameObject* Slider::TrackObject() const {
  for (const auto* part : {&handleRect, &fillRect}) {
    if (const RectTransform* rect = part->Get()) {
      if (const GameObject* parent = rect->gameObject().parent()) return parent;
    }
  }
  return &gameObject();
}

std::optional<PaintPlacement> Slider::TrackPlacement() const {
  return WindowPlacementOf(engine(), *TrackObject());
}

std::optional<PaintPlacement> Slider::HandlePlacement() const {
  const RectTransform* handle = handleRect.Get();
  if (!handle) return std::nullopt;
  return WindowPlacementOf(engine(), handle->gameObject());
}

float Slider::ValueAtPointer(float pointerX) const {
  const auto track = TrackPlacement();
  // With no track to measure against, the value stays as it is.
  if (!track || track->pixels.width <= 0) return value_;
  const double fraction =
      std::clamp((pointerX - track->pixels.x) / static_cast<double>(track->pixels.width), 0.0, 1.0);
  // On a 0 to 10 slider whose track starts at x 100 and is 200 wide, a pointer at 160 gives 0.3,
  // so 3000 steps and the value 3.
  const double steps = std::round(fraction * kPointerSteps);
  return static_cast<float>(minValue +
                            steps * (static_cast<double>(maxValue) - minValue) / kPointerSteps);
}

std::optional<Vec2> Slider::WindowPointForValue(float value) const {
  const auto track = TrackPlacement();
  if (!track) return std::nullopt;
  const float fraction =
      maxValue == minValue ? 0 : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
  const Rect& t = track->pixels;
  const auto handle = HandlePlacement();
  const float y = handle ? Centre(handle->pixels).y : Centre(t).y;
  return Vec2{t.x + fraction * t.width, y};
}

std::optional<Vec2> Slider::WindowHandleCentre() const {
  if (const auto handle = HandlePlacement()) return Centre(handle->pixels);
  return WindowPointForValue(value_);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  const auto handle = HandlePlacement();
  const auto valuePoint = WindowPointForValue(value_);
  if (handle && valuePoint && handle->pixels.Contains(event.position)) {
    // Grabbing the handle leaves the value alone. If the value's point is at 160 and the press at
    // 165, the offset is 5, and a drag to 185 reads the track at 180.
    pressOffset_ = event.position.x - valuePoint->x;
    return;
  }
  // Clears the offset of an earlier press, which would otherwise shift the drags that follow.
  pressOffset_ = 0;
  SetFromPlayer(ValueAtPointer(event.position.x));
}

void Slider::OnDrag(const PointerEventData& event) {
  SetFromPlayer(ValueAtPointer(event.position.x - pressOffset_));
  onDrag.Invoke(value_);
}

void Slider::OnPointerUp(const PointerEventData&) {
  onPointerUp.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float fraction = normalizedValue();
  if (RectTransform* handle = handleRect.Get()) handle->anchor.x = fraction;
  RectTransform* fill = fillRect.Get();
  if (!fill) return;
  const GameObject* area = fill->gameObject().parent();
  const RectTransform* areaRect = area ? area->GetComponent<RectTransform>() : nullptr;
  if (!areaRect) return;
  // Anchor, pivot and position at 0 put the fill's left edge on its parent's, so only the width
  // varies: 0.3 of an area 200 units wide is 60.
  fill->anchor.x = 0;
  fill->pivot.x = 0;
  fill->anchoredPosition.x = 0;
  fill->size.x = fraction * areaRect->size.x;
}

}  // namespace tempo
