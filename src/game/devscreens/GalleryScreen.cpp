/*
 * Turns the gallery's control events into visible effects on the mark, the dancer and the labels,
 * and logs presses, slider releases and typed names.
 */
#include "game/devscreens/GalleryScreen.hpp"

#include <charconv>

#include "platform/Engine.hpp"

namespace {

std::string Shortest(float value) {
  char buffer[32];
  // Without a precision, to_chars writes the fewest digits that read back as the same float; it
  // adds no terminator, hence the end pointer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

void GalleryScreen::Awake() {
  engine().SetTargetFrameRate(tempo::kFrameRate);
  // Applies the slider's starting value, so dancer and label agree with it before it moves.
  OnSpeed(speedSlider->value());
}

void GalleryScreen::OnPress() {
  tempo::GameObject& mark = *pressedMark;
  mark.SetActive(!mark.activeSelf());
  // Read after the flip, so the animation follows the new state.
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

void GalleryScreen::OnSpeedReleased(float value) {
  engine().log().Debug("gallery: speed released at " + Shortest(value));
}

void GalleryScreen::OnName(const std::string& name) {
  greeting->text = "こんにちは、" + name + "!";
  engine().log().Debug("gallery: typed " + name);
}
