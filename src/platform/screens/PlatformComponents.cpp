#include "platform/AudioSource.hpp"
#include "platform/Camera.hpp"
#include "platform/rig/SkeletonGraphic.hpp"
#include "platform/screens/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace tempo {

namespace {

// What a layout may set on each platform component, one function per type.

void BindCanvas(Canvas&, FieldBinder&) {}
void BindPointerEvents(PointerEvents&, FieldBinder&) {}

void BindText(Text& text, FieldBinder& b) {
  b.Field("text", text.text);
  b.Field("fontSize", text.fontSize);
  b.Field("color", text.color);
  b.Enum("alignment", text.alignment, {"Left", "Center", "Right"});
  b.Field("language", text.language);
}

void BindButton(Button& button, FieldBinder& b) {
  b.Field("interactable", button.interactable);
  b.Field("highlightedSprite", button.highlightedSprite);
  b.Field("pressedSprite", button.pressedSprite);
}

void BindSlider(Slider& slider, FieldBinder& b) {
  b.Field("interactable", slider.interactable);
  b.Field("minValue", slider.minValue);
  b.Field("maxValue", slider.maxValue);
  b.Field("wholeNumbers", slider.wholeNumbers);
  b.Ref("handleRect", slider.handleRect);
  b.Ref("fillRect", slider.fillRect);
  float value = slider.value();
  b.Field("value", value);
  slider.SetValueWithoutNotify(value);
}

void BindInputField(InputField& field, FieldBinder& b) {
  b.Field("interactable", field.interactable);
  b.Ref("textComponent", field.textComponent);
  std::string text;
  b.Field("text", text);
  field.SetText(std::move(text));
}

void BindSkeletonGraphic(SkeletonGraphic& graphic, FieldBinder& b) {
  if (auto rig = b.RigField("rig")) graphic.SetRig(std::move(rig));
  b.Field("color", graphic.color);
  b.Field("raycastTarget", graphic.raycastTarget);
  b.Field("startingAnimation", graphic.startingAnimation);
  b.Field("startingLoop", graphic.startingLoop);
}

void BindAudioSource(AudioSource& source, FieldBinder& b) {
  bool loop = source.loop();
  b.Field("loop", loop);
  source.SetLoop(loop);
  float volume = source.volume();
  b.Field("volume", volume);
  source.SetVolume(volume);
}

}  // namespace

void RegisterPlatformComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Image>("Image");
  registry.Register<Camera>("Camera");
  registry.Register<Canvas>("Canvas", &BindCanvas);
  registry.Register<Text>("Text", &BindText);
  registry.Register<Button>("Button", &BindButton);
  registry.Register<Slider>("Slider", &BindSlider);
  registry.Register<InputField>("InputField", &BindInputField);
  registry.Register<PointerEvents>("PointerEvents", &BindPointerEvents);
  registry.Register<SkeletonGraphic>("SkeletonGraphic", &BindSkeletonGraphic);
  registry.Register<AudioSource>("AudioSource", &BindAudioSource);
}

}  // namespace tempo
