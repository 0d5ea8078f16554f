/*
 * Relays a slider's drags and releases to the two streams, reading the value back from the control
 * at each event.
 */
#include "game/menus/SliderHelper.hpp"

#include "platform/GameObject.hpp"

void SliderHelper::Awake() {
  if (tempo::Slider* control = Control()) {
    control->onDrag.Add(*this, [this](float value) { OnDrag(value); });
    control->onPointerUp.Add(*this, [this](float value) { OnPointerUp(value); });
  }
}

void SliderHelper::OnDrag(float) {
  changeValueSubject.Emit(GetValue());
}

void SliderHelper::OnPointerUp(float) {
  pointerUpSubject.Emit(GetValue());
}

tempo::Slider* SliderHelper::Control() const {
  // A failed search leaves the handle empty, so the next call searches again.
  if (!slider) slider = tempo::HandleTo(gameObject().GetComponent<tempo::Slider>());
  return slider.Get();
}

float SliderHelper::GetValue() const {
  const tempo::Slider* control = Control();
  // Without a slider this gives 0, which looks the same as a slider standing at 0.
  return control ? control->value() : 0;
}

void SliderHelper::SetValue(float value) {
  if (tempo::Slider* control = Control()) control->SetValue(value);
}
