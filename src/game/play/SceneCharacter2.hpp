#pragma once

#include <string_view>

#include "game/play/CharacterBase.hpp"

// Sabra, the character of scene 2: her table is all there is to her.
class SceneCharacter2 : public tempo::ComponentOf<SceneCharacter2, CharacterBase> {
 public:
  SceneCharacter2() { UseRules(kSabraRules); }
  std::string_view TypeName() const override { return "SceneCharacter2"; }
};
