/*
 * Switches the finish button between its three pictures and turns its presses on or off. The two
 * are set by separate calls, so a change of picture does not make the button react, nor the other
 * way round. The image is looked up once and kept in myImage, while the button control is looked
 * up at each call.
 */
#include "game/play/FinishButton.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"

void FinishButton::Start() {
  myImage = tempo::HandleTo(gameObject().GetComponent<tempo::Image>());
}

// The controller may ask for a picture before this button's first frame.
tempo::Image* FinishButton::ImageOnObject() {
  if (!myImage) Start();
  return myImage.Get();
}

void FinishButton::ChangeSprite(FinishState finishState) {
  const std::string* sprite = nullptr;
  // A value outside the three cases leaves sprite null, which the test after the switch takes as
  // "keep the picture".
  switch (finishState) {
    case FinishState::Charing:
      sprite = &disableSprite;
      break;
    case FinishState::Finishing:
      sprite = &normalSprite;
      break;
    case FinishState::Finished:
      sprite = &selectedSprite;
      break;
  }
  tempo::Image* image = ImageOnObject();
  if (sprite && image) image->sprite = *sprite;
}

bool FinishButton::IsInteractive() const {
  const auto* button = gameObject().GetComponent<tempo::Button>();
  return button && button->interactable;
}

// The state's picture, also while the button control shows its hover or pressed look of it.
std::string_view FinishButton::ShownSpriteName() const {
  const auto* image = gameObject().GetComponent<tempo::Image>();
  if (!image) return "authored";
  const auto* button = gameObject().GetComponent<tempo::Button>();
  const std::string_view shown = button ? button->StateSprite() : std::string_view(image->sprite);
  // The fields are compared in this order, so if two of them hold the same sprite, the first one
  // is reported.
  if (shown == normalSprite) return "normalSprite";
  if (shown == selectedSprite) return "selectedSprite";
  if (shown == disableSprite) return "disableSprite";
  return "authored";
}

void FinishButton::SetInteractive(bool interactable) {
  if (auto* button = gameObject().GetComponent<tempo::Button>())
    button->interactable = interactable;
}
