#pragma once

#include "platform/BoundCall.hpp"
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"
#include "platform/rig/SkeletonGraphic.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

// The controller of the gallery, a developer's screen that shows every platform control and a
// rig: the button switches a mark and the dancer's dance, the slider sets the dancer's speed,
// the text field writes a greeting, the pointer over the button lights it. The controls call
// its operations through the calls bound in the screen file. Each effect is also logged, for
// scripts.
class GalleryScreen : public tempo::ComponentOf<GalleryScreen> {
 public:
  std::string_view TypeName() const override { return "GalleryScreen"; }
  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("pressedMark", pressedMark);
    b.Ref("speedSlider", speedSlider);
    b.Ref("speedLabel", speedLabel);
    b.Ref("greeting", greeting);
    b.Ref("dancer", dancer);
  }
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("OnPress", &GalleryScreen::OnPress);
    b.Operation("OnSpeed", &GalleryScreen::OnSpeed);
    b.Operation("OnSpeedReleased", &GalleryScreen::OnSpeedReleased);
    b.Operation("OnName", &GalleryScreen::OnName);
  }

  tempo::Required<tempo::GameObject> pressedMark;
  tempo::Required<tempo::Slider> speedSlider;
  tempo::Required<tempo::Text> speedLabel;
  tempo::Required<tempo::Text> greeting;
  tempo::Required<tempo::SkeletonGraphic> dancer;

  void Awake() override;

  void OnPress();
  void OnSpeed(float value);
  void OnSpeedReleased(float value);
  void OnName(const std::string& name);
  // The button's picture, lit while the pointer is over it.
};
