#pragma once

#include <optional>

#include "platform/Handle.hpp"
#include "platform/Listeners.hpp"
#include "platform/screens/ScreenReference.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"

namespace tempo {

// A horizontal slider, minimum on the left. The player presses it and drags: pressed on the
// handle, the handle keeps its offset to the pointer; pressed beside it, the value jumps to the
// pointer first. The track is the rectangle of the handle's parent (else of the fill's parent,
// else the slider's own).
//
// Events come only from the player: onValueChanged when a press or a drag changes the value,
// onDrag at every drag move (after the value has followed the pointer, changed or not),
// onPointerUp when the pointer that pressed it is released. Setting the value from code
// (SetValue, SetValueWithoutNotify) tells nobody. The handle and the fill follow the value
// whichever way it changes.
class Slider : public ComponentOf<Slider, Selectable> {
 public:
  using KindClass = Slider;  // what kKind stands for (a derived class is not it)
  static constexpr std::uint16_t kKind = component_kind::kSlider;
  Slider() { this->AddKind(kKind); }
  std::string_view TypeName() const override { return "Slider"; }
  void BindFields(FieldBinder& b) override;
  static void BindOperations(OperationBinder& b);

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // The handle's anchor x is set to the value's place along the track. The fill is pinned to
  // the track's left edge and gets the width of the value's part of it.
  Optional<RectTransform> handleRect;
  Optional<RectTransform> fillRect;

  Listeners<float> onValueChanged;
  Listeners<float> onDrag;
  Listeners<float> onPointerUp;

  float value() const { return value_; }
  void SetValue(float value) { SetValueWithoutNotify(value); }
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float normalizedValue() const;

  // Where on the window a value lies along the track, at the height of the handle (or of the
  // track's middle); nothing when the slider is not laid out under a canvas.
  std::optional<Vec2> WindowPointForValue(float value) const;
  // The centre of the handle on the window, or the value's point when there is no handle.
  std::optional<Vec2> WindowHandleCentre() const;

  void Awake() override { UpdateVisuals(); }
  void OnEnable() override { UpdateVisuals(); }
  void Start() override { UpdateVisuals(); }

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 private:
  float Clamped(float value) const;
  float ValueAtPointer(float pointerX) const;
  // Sets the value the player chose; returns whether it changed.
  bool SetFromPlayer(float value);
  const GameObject* TrackObject() const;
  std::optional<PaintPlacement> TrackPlacement() const;
  std::optional<PaintPlacement> HandlePlacement() const;
  void UpdateVisuals();

  float value_ = 0;
  float pressOffset_ = 0;  // pointer x minus the value's point at the press, in pixels
};

}  // namespace tempo
