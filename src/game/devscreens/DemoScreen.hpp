#pragma once

#include <string>

#include "game/flow/OverlayUI.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"

// The controller of two small stand-in screens that enter and leave each other with the
// game's transitions: a click, Space or Return leaves for `nextScreen`. The screens themselves
// are fixtures of the tests (tests/fixtures/screens), not content of the game.
class DemoScreen : public tempo::ComponentOf<DemoScreen> {
 public:
  std::string_view TypeName() const override { return "DemoScreen"; }

  tempo::Required<::OverlayUI> OverlayUI;
  std::string nextScreen;

  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("overlay", OverlayUI);
    b.ScreenName("nextScreen", nextScreen, tempo::Presence::Required);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Refused while a change is under way.
  void RequestLeave();
};
