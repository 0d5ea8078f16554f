#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Listeners.hpp"
#include "platform/ui/Selectable.hpp"

namespace tempo {

class Image;

// A control that runs its handlers when it is clicked: the pointer goes down and comes up over
// it. Not interactable, or switched off with SetEnabled(false), it takes no clicks; its object
// and pictures stay as they are.
//
// Looks: the Image on its object shows a hover picture while the pointer is over the button and
// a pressed one while the pointer holds it down over it, from the button's update on. Which ones
// depends on the picture the game gave the image (the button's state picture): a picture that
// `looks` lists ([picture, hover, pressed]; an empty or missing entry is no such look, a missing
// pressed one is the hover one) has those; any other has `highlightedSprite` and
// `pressedSprite`. A picture that the game sets while a look shows becomes the state picture at
// the next update, so the look always belongs to the state the game set; switched off, or no
// longer interactable, the button puts the state picture back.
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
  std::vector<std::vector<std::string>> looks;

  void OnClick() override { onClick.Invoke(); }
  void Update() override;
  void OnDisable() override;

  // The picture of the button's state: the image's own, or the one a hover or pressed look of
  // the button stands in for.
  std::string_view StateSprite() const;

 private:
  enum class Look { Normal, Highlighted, Pressed };
  Look CurrentLook() const;
  bool HasLooks() const;
  const std::string& SpriteFor(Look look) const;
  void Show(Image& image, const std::string& sprite);

  std::string stateSprite_;
  std::string shownSprite_;        // what the button last gave the image
  bool showing_ = false;           // shownSprite_ is set
  Look shownLook_ = Look::Normal;  // the look shownSprite_ was chosen for
};

}  // namespace tempo
