/*
 * Connects the gallery's button, slider and text field to handlers that act on the dancer, the
 * mark and the texts. Awake subscribes them and applies the slider's starting value; after that
 * the events drive everything. The mark's own active flag serves as the button's on/off state.
 */
#include "game/GalleryScreen.hpp"

#include <charconv>

#include "platform/Engine.hpp"

namespace {

std::string Shortest(float value) {
  char buffer[32];
  // The shortest text that reads back as the same float; to_chars writes no terminator, so its end
  // pointer bounds the string.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

void GalleryScreen::Awake() {
  engine().SetTargetFrameRate(30);
  // The callbacks capture a handle instead of this, so an event arriving after the screen is
  // destroyed does nothing.
  const tempo::Handle<GalleryScreen> self(this);
  pressButton->onClick.Add([self] {
    if (self) self->OnPress();
  });
  speedSlider->onValueChanged.Add([self](float v) {
    if (self) self->OnSpeed(v);
  });
  // Logs the slider's raw value, not the speed: at 0 it logs 0 while the label shows 0.5.
  speedSlider->onPointerUp.Add([self](float v) {
    if (self) self->engine().log().Debug("gallery: speed released at " + Shortest(v));
  });
  nameField->onValueChanged.Add([self](const std::string& name) {
    if (self) self->OnName(name);
  });
  OnSpeed(speedSlider->value());
}

void GalleryScreen::OnPress() {
  tempo::GameObject& mark = *pressedMark;
  mark.SetActive(!mark.activeSelf());
  dancer->player().SetAnimation(mark.activeSelf() ? "B後" : "B前", true);
  engine().log().Debug(std::string("gallery: button pressed, mark ") +
                       (mark.activeSelf() ? "on" : "off"));
}

// The slider's 0..1 maps to the dancer's speed 0.5..1.3, the range the game plays at.
void GalleryScreen::OnSpeed(float value) {
  const float speed = 0.5f + 0.8f * value;
  dancer->player().SetTimeScale(speed);
  speedLabel->text = "速さ speed " + Shortest(speed);
}

void GalleryScreen::OnName(const std::string& name) {
  greeting->text = "こんにちは、" + name + "!";
  engine().log().Debug("gallery: typed " + name);
}
