#pragma once

#include <string_view>

#include "platform/Component.hpp"
#include "platform/FloatStream.hpp"
#include "platform/Handle.hpp"
#include "platform/ui/Slider.hpp"

// Sits beside a slider control and turns the player's drags and releases of it into two
// streams of the slider's value. Values set from code emit nothing.
class SliderHelper : public tempo::ComponentOf<SliderHelper> {
 public:
  std::string_view TypeName() const override { return "SliderHelper"; }

  void Awake() override;

  tempo::FloatStream& OnChangeValue() { return changeValueSubject; }
  tempo::FloatStream& OnPointerUpValue() { return pointerUpSubject; }

  // The slider's drag and release events; what they carry is not used.
  void OnDrag(float eventValue);
  void OnPointerUp(float eventValue);

  float GetValue() const;
  void SetValue(float value);

  // The slider on the same object. Found at creation, or at first use when the window that
  // holds it starts switched off and its creation has not run yet.
  tempo::Slider* Control() const;

 protected:
  tempo::FloatStream changeValueSubject;
  tempo::FloatStream pointerUpSubject;

 private:
  mutable tempo::Handle<tempo::Slider> slider;
};
