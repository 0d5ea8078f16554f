#pragma once

#include <string>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Image.hpp"

// The auto-play toggle of the play screen. It holds the auto-play state (the game keeps it
// nowhere else) and shows it, lit up while the pointer is over it.
class AutoPlayButton : public tempo::ComponentOf<AutoPlayButton> {
 public:
  std::string_view TypeName() const override { return "AutoPlayButton"; }

  void BindFields(tempo::FieldBinder& b) override {
    b.Field("normalSprite", normalSprite);
    b.Field("normalSpriteOnCursur", normalSpriteOnCursur);
    b.Field("selectedSprite", selectedSprite);
    b.Field("selectedSpriteOnCursur", selectedSpriteOnCursur);
  }
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("OnPush", &AutoPlayButton::OnPush);
    b.Operation("OnPointerEnter", &AutoPlayButton::OnPointerEnter);
    b.Operation("OnPointerExit", &AutoPlayButton::OnPointerExit);
  }

  void Start() override;
  void Update() override { UpdateCursurImage(); }

  bool IsPushed() const { return isPushed; }
  void OnPush() { isPushed = !isPushed; }
  // The button control stops taking presses; the picture keeps following the state.
  void InactivateButton();
  void OnPointerEnter() { isOnCursur = true; }
  void OnPointerExit() { isOnCursur = false; }
  void UpdateCursurImage();

 private:
  std::string normalSprite;
  std::string normalSpriteOnCursur;
  std::string selectedSprite;
  std::string selectedSpriteOnCursur;
  bool isPushed = false;
  bool isOnCursur = false;
  tempo::Handle<tempo::Image> myImage;
};
