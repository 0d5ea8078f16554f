#pragma once

#include "game/flow/FadeMode.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/Math.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Image.hpp"

// The full-screen fade of one screen: every screen change fades through it to black or white
// and back.
class OverlayUI : public tempo::ComponentOf<OverlayUI> {
 public:
  std::string_view TypeName() const override { return "OverlayUI"; }

  // Fades to the chosen colour; afterwards the overlay stays on and opaque.
  void FadeOut(float time, FadeMode fadeMode);
  // Fades from the chosen colour to transparent, then switches the overlay off. It does not
  // switch the overlay on: called while it is off, nothing visible changes.
  void FadeIn(float time, FadeMode fadeMode);

  void BindFields(tempo::FieldBinder& b) override { b.Ref("Overlay", Overlay); }
  void BindOverlay(tempo::Handle<tempo::Image> image) { Overlay = std::move(image); }
  tempo::Image* OverlayImage() const { return Overlay.handle().Get(); }

 private:
  tempo::Color ChosenColor(FadeMode fadeMode) const;

  tempo::Required<tempo::Image> Overlay;
  tempo::Color black{0, 0, 0, 1};
  tempo::Color white{1, 1, 1, 1};
  tempo::Color OverlayColor;
};
