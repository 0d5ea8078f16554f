#pragma once

#include <string_view>

#include "game/play/CharacterBase.hpp"
#include "platform/Handle.hpp"
#include "platform/Tweens.hpp"
#include "platform/screens/FieldBinder.hpp"

// Mirel, the character of scene 1. Her first dance step plays her voice with a subtitle in the
// player's language.
class SceneCharacter1 : public tempo::ComponentOf<SceneCharacter1, CharacterBase> {
 public:
  SceneCharacter1() { UseRules(kMirelRules); }
  std::string_view TypeName() const override { return "SceneCharacter1"; }

  void BindFields(tempo::FieldBinder& b) override {
    CharacterBase::BindFields(b);
    b.Ref("SubtitleJ", SubtitleJ);
    b.Ref("SubtitleE", SubtitleE);
    b.Ref("SubtitleC1", SubtitleC1);
    b.Ref("SubtitleC2", SubtitleC2);
  }

  // Stops the voice and its subtitle sequence when she is switched away.
  void OnDisable() override;

 protected:
  // In "B前": her voice with its subtitle, again each time the last one has run its course.
  void Speak() override;

 private:
  void PlayVoiceB();
  tempo::GameObject* SubtitleTemplate() const;

  bool isPlayVoiceB = false;
  tempo::TweenHandle voiceTween;
  tempo::Optional<tempo::GameObject> SubtitleJ;
  tempo::Optional<tempo::GameObject> SubtitleE;
  tempo::Optional<tempo::GameObject> SubtitleC1;
  tempo::Optional<tempo::GameObject> SubtitleC2;
};
