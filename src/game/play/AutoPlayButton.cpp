/*
 * Chooses the button's sprite each frame from two flags, pushed and pointer over.
 */
#include "game/play/AutoPlayButton.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"

void AutoPlayButton::Start() {
  myImage = tempo::HandleTo(gameObject().GetComponent<tempo::Image>());
}

void AutoPlayButton::InactivateButton() {
  if (auto* button = gameObject().GetComponent<tempo::Button>()) button->SetEnabled(false);
}

void AutoPlayButton::UpdateCursurImage() {
  tempo::Image* image = myImage.Get();
  // The handle has no image before Start, or when the object carries none.
  if (!image) return;
  if (isOnCursur) {
    image->sprite = isPushed ? selectedSpriteOnCursur : normalSpriteOnCursur;
  } else {
    image->sprite = isPushed ? selectedSprite : normalSprite;
  }
}
