#pragma once

#include <string>
#include <string_view>

#include "game/play/FinishState.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Image.hpp"

// The finish button of the play screen: its picture follows the state of the finish and the
// play controller decides when it reacts. Its press is bound in the layout to the controller's
// Finish; the button itself handles nothing.
class FinishButton : public tempo::ComponentOf<FinishButton> {
 public:
  std::string_view TypeName() const override { return "FinishButton"; }

  void BindFields(tempo::FieldBinder& b) override {
    b.Field("normalSprite", normalSprite);
    b.Field("selectedSprite", selectedSprite);
    b.Field("disableSprite", disableSprite);
  }

  void Start() override;

  // Shows the picture of that state; a value without a name changes nothing.
  void ChangeSprite(FinishState finishState);
  // Whether the button control on the same object reacts to presses; the picture stays.
  void SetInteractive(bool interactable);

  // For the state dump: whether presses reach the button, and which of the three pictures it
  // shows by its field name ("authored" for the layout's own).
  bool IsInteractive() const;
  std::string_view ShownSpriteName() const;

 private:
  tempo::Image* ImageOnObject();

  std::string normalSprite;
  std::string selectedSprite;
  std::string disableSprite;
  tempo::Handle<tempo::Image> myImage;
};
