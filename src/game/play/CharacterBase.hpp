#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/PlayScene.hpp"
#include "game/play/CharacterRules.hpp"
#include "game/sound/SoundClip.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/rig/SkeletonGraphic.hpp"

class PlayManager;

// The base of the play screen's characters. It turns the player's vertical drags into a playback
// speed for the character's animation and into energy for the play controller, plays the
// character's animations in the order of its list with their sounds, applies each animation's
// rule on every frame of play (SwitchAnim), moves on by itself after an animation that plays
// once, and performs the finish. A variant is its table of rules: SetStatus fills the lists,
// the sound tables and the finish sounds from it when the character is made.
class CharacterBase : public tempo::Component {
 public:
  // A sound for each animation that starts one, by the animation's name.
  using SoundDic = std::map<std::string, SoundClip, std::less<>>;

  // The play screen's controller, found by its tag, takes the energy: a screen without it is
  // broken. The variant's borders may be set by the names its table gives them. The variants
  // call this before binding their own fields.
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
  SoundClip GetAfterFinishVoice() const { return afterFinishVoice; }

  const std::string& NowAnimation() const { return nowAnim; }
  bool IsInFirstAnimation() const { return !animationList.empty() && nowAnim == animationList[0]; }
  float AnimationSpeed() const { return animationSpeed; }
  // The energies above which the dancer moves on to its next, bigger dance, in order: the
  // borders of its table (the gauge marks them).
  std::vector<float> EnergyThresholds() const;

 protected:
  // The variant's table, given when it is made (the table outlives every character). The borders
  // start at the table's defaults.
  void UseRules(const CharacterRules& rules);
  // Fills the lists, the sound tables, the finish sounds and thisScene from the table.
  virtual void SetStatus();
  // The table's rule for the animation that plays; an animation without a row has none.
  virtual void SwitchAnim();
  // The variant's voice in an animation whose rule is Speak.
  virtual void Speak() {}

  void PlayNextAnimation();
  void ChangeAnimationSpeed();
  void ChargeEngery();

  std::vector<std::string> animationList;
  std::vector<std::string> UnFinishableAnimationList;
  std::vector<std::string> noLoopAnimationList;
  std::string finishAnimation;
  SoundDic BGVoiceDic;
  SoundDic SEDic;
  SoundDic BGSEDic;
  SoundClip finishSE{};
  SoundClip finishVoice{};
  SoundClip afterFinishVoice{};
  bool isChangeSpeed = false;
  std::string nowAnim;
  float finishAnimeBorder = 1000;
  tempo::Handle<PlayManager> playManager;
  PlayScene thisScene = PlayScene::Scene1;

 private:
  void PlayModeAction();
  // The two steps the rules share.
  void Charge();
  void FinishTest();
  bool Pressed() const;
  bool isAutoPlaying() const;
  float NowEnergy() const;
  const CharacterAnimation* Row(std::string_view animation) const;
  float BorderEnergy(const CharacterAnimation& row) const;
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
  std::vector<float> animeBorders_;  // the border of each row of the table, by its index

  static constexpr CharacterRules kNoRules{};
};
