/*
 * Ties the platform's components to the screen format: a BindFields function hands a component's
 * members to a FieldBinder under the keys a file uses, and a BindOperations function names the
 * methods that a file's calls may run. A member kept behind a setter is read into a local, offered
 * to the binder and written back, so that a key left out restores the present value.
 * RegisterPlatformComponents then gives the registry the type names by which a build finds these
 * classes.
 */
#include "platform/ActivationEvents.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Camera.hpp"
#include "platform/Utf8.hpp"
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

// What a layout may set on each platform component, one function per type, kept here so that
// the components' own headers need not know the screen format.

void Text::LabelField(FieldBinder& b, std::string_view key, std::string& value) {
  // The length is measured after the read, whether or not the file set the key; a text of exactly
  // kMaxCharacters still passes.
  b.Field(key, value);
  if (const std::size_t length = CountCharacters(value); length > kMaxCharacters)
    b.Fail(key, std::to_string(length) + " characters, more than the " +
                    std::to_string(kMaxCharacters) + " a label may hold");
}

void Text::BindFields(FieldBinder& b) {
  LabelField(b, "text", text);
  b.Field("fontSize", fontSize);
  b.Field("color", color);
  // A name's position in this list becomes the stored value, so "Right" stores 2; the list must
  // follow the order of the enumeration.
  b.Enum("alignment", alignment, {"Left", "Center", "Right"});
  b.Field("language", language);
}

void Button::BindFields(FieldBinder& b) {
  b.Field("interactable", interactable);
  b.Field("highlightedSprite", highlightedSprite);
  b.Field("pressedSprite", pressedSprite);
  b.Field("looks", looks);
  b.Calls("onClick", onClick);
}

void PointerEvents::BindFields(FieldBinder& b) {
  b.Calls("onPointerEnter", onPointerEnter);
  b.Calls("onPointerExit", onPointerExit);
}

void Slider::BindFields(FieldBinder& b) {
  b.Field("interactable", interactable);
  b.Field("minValue", minValue);
  b.Field("maxValue", maxValue);
  b.Field("wholeNumbers", wholeNumbers);
  // The binder keeps only the path and the address of the handle until the whole screen exists, so
  // the slider must not move in memory before then.
  b.Ref("handleRect", handleRect);
  b.Ref("fillRect", fillRect);
  // Set after the range and wholeNumbers, so that the setter works with the file's limits.
  float start = value();
  b.Field("value", start);
  SetValueWithoutNotify(start);
  b.Calls("onValueChanged", onValueChanged);
  b.Calls("onDrag", onDrag);
  b.Calls("onPointerUp", onPointerUp);
}

void Slider::BindOperations(OperationBinder& b) {
  b.Operation("SetValue", &Slider::SetValue);
}

void InputField::BindFields(FieldBinder& b) {
  b.Field("interactable", interactable);
  b.Ref("textComponent", textComponent);
  std::string start = text();
  b.Field("text", start);
  SetText(std::move(start));
  b.Calls("onValueChanged", onValueChanged);
  b.Calls("onEndEdit", onEndEdit);
}

void InputField::BindOperations(OperationBinder& b) {
  b.Operation("SetText", &InputField::SetText);
}

void SkeletonGraphic::BindFields(FieldBinder& b) {
  // A null result leaves the present rig in place; a rig that cannot be loaded shows in the
  // binder's status.
  if (auto loaded = b.RigField("rig")) SetRig(std::move(loaded));
  b.Field("color", color);
  b.Field("raycastTarget", raycastTarget);
  b.Field("startingAnimation", startingAnimation);
  b.Field("startingLoop", startingLoop);
}

void AudioSource::BindFields(FieldBinder& b) {
  if (auto loaded = b.ClipField("clip")) SetClip(std::move(loaded));
  bool looping = loop();
  b.Field("loop", looping);
  SetLoop(looping);
  float level = volume();
  b.Field("volume", level);
  SetVolume(level);
}

void AudioSource::BindOperations(OperationBinder& b) {
  // The quoted names are what files write under "call", so changing one breaks the screens that
  // use it.
  b.Operation("Play", &AudioSource::Play);
  b.Operation("Stop", &AudioSource::Stop);
}

void RegisterPlatformComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Image>("Image");
  registry.Register<Camera>("Camera");
  registry.Register<Canvas>("Canvas");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<Slider>("Slider");
  registry.Register<InputField>("InputField");
  registry.Register<PointerEvents>("PointerEvents");
  registry.Register<ActivationEvents>("ActivationEvents");
  registry.Register<SkeletonGraphic>("SkeletonGraphic");
  registry.Register<AudioSource>("AudioSource");
}

}  // namespace tempo
