#pragma once

#include "platform/ui/Listeners.hpp"
#include "platform/ui/Selectable.hpp"

namespace tempo {

// A control that runs its handlers when it is clicked: the pointer goes down and comes up over
// it. Not interactable, or switched off with SetEnabled(false), it takes no clicks; its object
// and pictures stay as they are.
class Button : public ComponentOf<Button, Selectable> {
 public:
  std::string_view TypeName() const override { return "Button"; }
  void BindFields(FieldBinder& b) override;

  Listeners<> onClick;

  void OnClick() override { onClick.Invoke(); }
};

}  // namespace tempo
