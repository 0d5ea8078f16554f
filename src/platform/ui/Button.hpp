#pragma once

#include <string>

#include "platform/Listeners.hpp"
#include "platform/ui/Selectable.hpp"

namespace tempo {

// A control that runs its handlers when it is clicked: the pointer goes down and comes up over
// it. Not interactable, or switched off with SetEnabled(false), it takes no clicks; its object
// and pictures stay as they are.
//
// With a highlightedSprite or a pressedSprite, the Image on its object shows that picture while
// the pointer is over the button, or holds it down over it, and its own picture otherwise (the
// one it had when the button last changed it), from the button's update on.
class Button : public ComponentOf<Button, Selectable> {
 public:
  using KindClass = Button;  // what kKind stands for (a derived class is not it)
  static constexpr std::uint16_t kKind = component_kind::kButton;
  Button() { this->AddKind(kKind); }
  std::string_view TypeName() const override { return "Button"; }
  void BindFields(FieldBinder& b) override;

  Listeners<> onClick;
  std::string highlightedSprite;
  std::string pressedSprite;

  void OnClick() override { onClick.Invoke(); }
  void Update() override;

 private:
  enum class Look { Normal, Highlighted, Pressed };
  Look CurrentLook() const;

  Look shown_ = Look::Normal;
  std::string normalSprite_;
};

}  // namespace tempo
