/*
 * Swaps the sprite of the Image on the button's object as the pointer comes and goes. Update
 * derives a look from the event system, picks its sprite by way of stateSprite_ and writes it to
 * the image; an image that no longer holds shownSprite_ was changed elsewhere, and its sprite
 * becomes the new stateSprite_. OnDisable and StateSprite rely on the same comparison.
 */
#include "platform/ui/Button.hpp"

#include "platform/Engine.hpp"
#include "platform/ui/Image.hpp"

namespace tempo {

namespace {

bool IsAtOrBelow(const GameObject* object, const GameObject& top) {
  for (; object; object = object->parent()) {
    if (object == &top) return true;
  }
  return false;
}

// Entry returns a reference, so its empty fallback has to outlive the call.
const std::string kNone;

const std::string& Entry(const std::vector<std::string>& look, std::size_t index) {
  return index < look.size() ? look[index] : kNone;
}

}  // namespace

Button::Look Button::CurrentLook() const {
  if (!TakesPointer()) return Look::Normal;
  const EventSystem& events = engine().eventSystem();
  // Hover is tested before the press, so a held button shows its normal picture once the pointer
  // slides off it.
  if (!IsAtOrBelow(events.hovered(), gameObject())) return Look::Normal;
  return events.pressed() == this ? Look::Pressed : Look::Highlighted;
}

bool Button::HasLooks() const {
  return !highlightedSprite.empty() || !pressedSprite.empty() || !looks.empty();
}

// With a looks entry [a, b] and state picture a, a press finds no third item and shows b. The
// first matching entry replaces both default sprites, even where its own items are empty.
const std::string& Button::SpriteFor(Look look) const {
  if (look == Look::Normal) return stateSprite_;
  const std::string* hover = &highlightedSprite;
  const std::string* pressed = &pressedSprite;
  for (const auto& entry : looks) {
    if (Entry(entry, 0) != stateSprite_) continue;
    hover = &Entry(entry, 1);
    pressed = &Entry(entry, 2);
    break;
  }
  const std::string& sprite = look == Look::Pressed && !pressed->empty() ? *pressed : *hover;
  return sprite.empty() ? stateSprite_ : sprite;
}

void Button::Show(Image& image, const std::string& sprite) {
  if (image.sprite != sprite) image.sprite = sprite;
  if (!showing_ || shownSprite_ != sprite) shownSprite_ = sprite;
  showing_ = true;
}

void Button::Update() {
  if (!HasLooks()) return;
  Image* image = gameObject().GetComponent<Image>();
  if (!image) return;
  const Look look = CurrentLook();
  // A picture the button did not give is the game's: the state picture from now on.
  const bool keptItsPicture = showing_ && image->sprite == shownSprite_;
  if (keptItsPicture && look == shownLook_) return;  // nothing to change, as in most frames
  // Has to come before SpriteFor, which searches looks by stateSprite_.
  if (!keptItsPicture) stateSprite_ = image->sprite;
  shownLook_ = look;
  Show(*image, SpriteFor(look));
}

void Button::OnDisable() {
  Image* image = gameObject().GetComponent<Image>();
  if (!showing_ || !image) return;
  if (image->sprite == shownSprite_) Show(*image, stateSprite_);
}

std::string_view Button::StateSprite() const {
  const Image* image = gameObject().GetComponent<Image>();
  if (!image) return {};
  if (showing_ && image->sprite == shownSprite_) return stateSprite_;
  return image->sprite;
}

}  // namespace tempo
