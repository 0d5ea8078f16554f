#pragma once

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"
#include "platform/rig/SkeletonGraphic.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

// The controller of the gallery, a developer's screen that shows every platform control and a
// rig: the button switches a mark and the dancer's dance, the slider sets the dancer's speed,
// the text field writes a greeting. Each effect is also logged, for scripts.
class GalleryScreen : public tempo::ComponentOf<GalleryScreen> {
 public:
  std::string_view TypeName() const override { return "GalleryScreen"; }
  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("pressButton", pressButton);
    b.Ref("pressedMark", pressedMark);
    b.Ref("speedSlider", speedSlider);
    b.Ref("speedLabel", speedLabel);
    b.Ref("nameField", nameField);
    b.Ref("greeting", greeting);
    b.Ref("dancer", dancer);
  }

  tempo::Handle<tempo::Button> pressButton;
  tempo::Handle<tempo::GameObject> pressedMark;
  tempo::Handle<tempo::Slider> speedSlider;
  tempo::Handle<tempo::Text> speedLabel;
  tempo::Handle<tempo::InputField> nameField;
  tempo::Handle<tempo::Text> greeting;
  tempo::Handle<tempo::SkeletonGraphic> dancer;

  void Awake() override;

 private:
  void OnPress();
  void OnSpeed(float value);
  void OnName(const std::string& name);
};
