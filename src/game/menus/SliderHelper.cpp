#include "game/menus/SliderHelper.hpp"

#include "platform/GameObject.hpp"

void SliderHelper::Awake() {
  slider = tempo::HandleTo(gameObject().GetComponent<tempo::Slider>());
  if (tempo::Slider* control = slider.Get()) {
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

float SliderHelper::GetValue() const {
  const tempo::Slider* control = slider.Get();
  return control ? control->value() : 0;
}

void SliderHelper::SetValue(float value) {
  if (tempo::Slider* control = slider.Get()) control->SetValue(value);
}
