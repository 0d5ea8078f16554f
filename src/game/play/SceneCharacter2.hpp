#pragma once

#include <string_view>

#include "game/play/CharacterBase.hpp"
#include "platform/screens/FieldBinder.hpp"

// Sabra, the character of scene 2.
class SceneCharacter2 : public tempo::ComponentOf<SceneCharacter2, CharacterBase> {
 public:
  std::string_view TypeName() const override { return "SceneCharacter2"; }

  void BindFields(tempo::FieldBinder& b) override {
    CharacterBase::BindFields(b);
    b.Field("animeBorderC", animeBorderC);
  }

  std::vector<float> EnergyThresholds() const override { return {animeBorderC}; }

 protected:
  void SetStatus() override;
  void SwitchAnim() override;

 private:
  float animeBorderC = 500;
};
