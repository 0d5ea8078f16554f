#pragma once

#include <string_view>

#include "game/play/CharacterBase.hpp"
#include "platform/screens/FieldBinder.hpp"

// Tobin, the drummer, the character of scene 3.
class SceneCharacter3 : public tempo::ComponentOf<SceneCharacter3, CharacterBase> {
 public:
  std::string_view TypeName() const override { return "SceneCharacter3"; }

  void BindFields(tempo::FieldBinder& b) override {
    CharacterBase::BindFields(b);
    b.Field("animeBorderD", animeBorderD);
  }

  std::vector<float> EnergyThresholds() const override { return {animeBorderD}; }

 protected:
  void SetStatus() override;
  void SwitchAnim() override;

 private:
  float animeBorderD = 500;
};
