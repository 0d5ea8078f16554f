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

}  // namespace

Button::Look Button::CurrentLook() const {
  if (!TakesPointer()) return Look::Normal;
  const EventSystem& events = engine().eventSystem();
  if (!IsAtOrBelow(events.hovered(), gameObject())) return Look::Normal;
  return events.pressed() == this ? Look::Pressed : Look::Highlighted;
}

void Button::Update() {
  if (highlightedSprite.empty() && pressedSprite.empty()) return;
  Image* image = gameObject().GetComponent<Image>();
  const Look look = CurrentLook();
  if (!image || look == shown_) return;
  if (shown_ == Look::Normal) normalSprite_ = image->sprite;
  shown_ = look;
  const std::string* sprite = &normalSprite_;
  if (look == Look::Highlighted && !highlightedSprite.empty()) sprite = &highlightedSprite;
  if (look == Look::Pressed) sprite = pressedSprite.empty() ? &highlightedSprite : &pressedSprite;
  if (sprite->empty()) sprite = &normalSprite_;
  image->sprite = *sprite;
}

}  // namespace tempo
