#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/flow/PlayScene.hpp"
#include "game/sound/SoundClip.hpp"

// What a character does in one of its animations on each frame of play.
enum class FrameRule : std::uint8_t {
  Hold,             // nothing: it loops, or moves on by itself when it plays once
  LeaveOnAutoPlay,  // auto-play moves on at once
  Speak,            // the character's own voice (CharacterBase::Speak)
  ChargeToNext,     // charges energy and moves on once the energy is past the animation's border
  ChargeToFinish,   // charges energy; past finishAnimeBorder the finish becomes possible
  LeaveOnPress,     // a press moves on
};

// The energy past which a charging animation moves on, under the name by which a screen file
// may set it (named after the animation it leads to: "animeBorderC").
struct EnergyBorder {
  std::string_view field{};  // empty: the animation has no border
  float energy = 0;
};

// The sounds started on entering the animation through PlayNextAnimation, in this order. An
// animation without them leaves the background channels playing what they play.
struct EntrySounds {
  std::optional<SoundClip> BGVoice{};
  std::optional<SoundClip> SE{};
  std::optional<SoundClip> BGSE{};
};

// What the finish plays as it starts this animation, and the voice of the ending after it.
struct FinishSounds {
  SoundClip finishSE{};
  SoundClip finishVoice{};
  SoundClip afterFinishVoice{};
};

// One row of a character's table.
struct CharacterAnimation {
  std::string_view name{};
  bool loops = true;       // false: plays once, then the next animation starts by itself
  bool finishable = true;  // false: a finish is refused while it plays
  FrameRule rule = FrameRule::Hold;
  EnergyBorder border{};  // for ChargeToNext
  EntrySounds sounds{};
  std::optional<FinishSounds> finish{};  // the finish starts this animation (one row has it)
};

// A character's rules: its scene and its animations in play order.
struct CharacterRules {
  PlayScene thisScene = PlayScene::Scene1;
  std::span<const CharacterAnimation> animations{};
};

// The table of each character (CharacterRules.cpp).
extern const CharacterRules kMirelRules;  // SceneCharacter1
extern const CharacterRules kSabraRules;  // SceneCharacter2
extern const CharacterRules kTobinRules;  // SceneCharacter3
