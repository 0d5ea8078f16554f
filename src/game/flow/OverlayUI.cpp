/*
 * Runs both fades by setting the image's colour at once and then tweening its alpha linearly.
 */
#include "game/flow/OverlayUI.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

tempo::Color OverlayUI::ChosenColor(FadeMode fadeMode) const {
  return fadeMode == FadeMode::black ? black : white;
}

void OverlayUI::FadeOut(float time, FadeMode fadeMode) {
  OverlayColor = ChosenColor(fadeMode);
  OverlayColor.a = 0;
  tempo::Image& image = *Overlay;
  // An earlier FadeIn left running would work against this alpha and then switch the overlay off.
  engine().tweens().Stop(image);
  image.color = OverlayColor;
  image.gameObject().SetActive(true);
  engine().tweens().Play(*this, image.FadeAlphaTo(1, time).Linear());
}

void OverlayUI::FadeIn(float time, FadeMode fadeMode) {
  OverlayColor = ChosenColor(fadeMode);
  tempo::Image& image = *Overlay;
  engine().tweens().Stop(image);
  // Both colours have alpha 1, so the fade starts opaque whatever the image showed before.
  image.color = OverlayColor;
  auto switchOff = [this] { Overlay->gameObject().SetActive(false); };
  engine().tweens().Play(*this, image.FadeAlphaTo(0, time).Linear().OnComplete(switchOff));
}
