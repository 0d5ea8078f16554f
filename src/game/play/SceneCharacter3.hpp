#pragma once

#include <string_view>

#include "game/play/CharacterBase.hpp"

// Tobin, the drummer, the character of scene 3: his table is all there is to him.
class SceneCharacter3 : public tempo::ComponentOf<SceneCharacter3, CharacterBase> {
 public:
  SceneCharacter3() { UseRules(kTobinRules); }
  std::string_view TypeName() const override { return "SceneCharacter3"; }
};
