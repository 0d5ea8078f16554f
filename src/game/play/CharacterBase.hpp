#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/CharacterRules.hpp"
#include "game/sound/SoundClip.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/rig/SkeletonGraphic.hpp"

class PlayManager;

// The base of the play screen's characters. It turns the player's vertical drags into a playback
// speed for the character's animation and into energy for the play controller, plays the
// character's animations in the order of its table with their sounds, applies each animation's
// rule on every frame of play (SwitchAnim), moves on by itself after an animation that plays
// once, and performs the finish. A variant is its table of rules (SetStatus, when it is made).
class CharacterBase : public tempo::Component {
 public:
  // The play screen's controller, found by its tag, takes the energy: a screen without it is
  // broken. The borders of the table may be set by their names. The variants call this before
  // binding their own fields.
  void BindFields(tempo::FieldBinder& b) override;
  void Awake() override;
  void OnEnable() override { AnimationInit(); }
  void Start() override { AnimationInit(); }
  void Update() override { PlayModeAction(); }

  // Restarts the character from its first animation at normal speed, with the energy at 0.
  void AnimationInit();
  // Leaves the first animation; in any other one it does nothing.
  void PlayStart();
  // Starts the finish; false when refused (an unfinishable animation, or a finish already begun).
  bool Finish();
  SoundClip GetAfterFinishVoice() const;

  const std::string& NowAnimation() const { return nowAnim; }
  bool IsInFirstAnimation() const;
  float AnimationSpeed() const { return animationSpeed; }
  // The energies above which the dancer moves on to its next, bigger dance, in order: the
  // borders of its table (the gauge marks them).
  std::vector<float> EnergyThresholds() const;

 protected:
  // The variant's rules, given once when it is made; the table outlives every character.
  void SetStatus(const CharacterRules& rules);
  // The variant's voice in an animation whose rule is Speak.
  virtual void Speak() {}

  void PlayNextAnimation();
  void ChangeAnimationSpeed();
  void ChargeEngery();

  bool isChangeSpeed = false;
  std::string nowAnim;
  float finishAnimeBorder = 1000;
  tempo::Handle<PlayManager> playManager;

 private:
  static constexpr std::size_t kNotInTable = static_cast<std::size_t>(-1);

  void PlayModeAction();
  void SwitchAnim();
  // The two steps the rules share.
  void Charge();
  void FinishTest();
  bool Pressed() const;
  bool isAutoPlaying() const;
  float NowEnergy() const;
  std::size_t IndexOf(std::string_view animation) const;
  const CharacterAnimation* Find(std::string_view animation) const;
  const CharacterAnimation* FinishAnimation() const;
  void UpdateMousePos();
  void GetMouseDeltaOnDragging();
  void Accumulate();
  void CloseWindowIfDue();
  void SetAnimation(std::string_view animationName);
  void SetAnimationSpeed(float speed);
  void OnCompleteAnimation(const tempo::TrackEntry& entry);

  float prevMousePos = 0;
  float mouseDelta = 0;
  float deltaSeconds = 0.5f;
  bool isDragging = false;
  int count = 0;
  float moveSum = 0;
  float enegryGain = 0;
  float elapsedTime = 0;
  float averageMove = 0;
  bool isFinishing = false;
  float animationSpeed = 0.5f;
  float brakeSpeeddelta = 0.1f;
  float slowSpeed = 0.5f;
  float normalSpeed = 1.0f;
  float highSpeed = 1.3f;
  float normalSpeedBorder = 1.0f;
  float highSpeedBorder = 2.0f;
  float energyGainMultiple = 0.2f;
  tempo::Handle<tempo::SkeletonGraphic> skeletonView;
  const CharacterRules* rules_ = &kNoRules;
  std::vector<float> animeBorders_;  // the border of each animation of the table, by its index

  static constexpr CharacterRules kNoRules{};
};
