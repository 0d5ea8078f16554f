#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/PlayScene.hpp"
#include "game/sound/SoundClip.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/rig/SkeletonGraphic.hpp"

class PlayManager;

// The base of the play screen's characters. It turns the player's vertical drags into a playback
// speed for the character's animation and into energy for the play controller, plays the
// character's animations in the order of its list with their sounds, moves on by itself after an
// animation that plays once, and performs the finish. The variants fill the lists and tables
// (SetStatus) and give the per-frame rule of each animation (SwitchAnim).
class CharacterBase : public tempo::Component {
 public:
  // The play screen's controller, found by its tag, takes the energy: a screen without it is
  // broken. The variants call this before binding their own fields.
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
  // variant's own thresholds (the gauge marks them).
  virtual std::vector<float> EnergyThresholds() const { return {}; }

 protected:
  virtual void SetStatus() {}
  virtual void SwitchAnim() {}

  void PlayNextAnimation();
  void ChangeAnimationSpeed();
  void ChargeEngery();
  // The two steps the variants' rules share.
  void Charge();
  void FinishTest();
  bool Pressed() const;
  bool isAutoPlaying() const;
  float NowEnergy() const;

  std::vector<std::string> animationList;
  std::vector<std::string> UnFinishableAnimationList;
  std::vector<std::string> noLoopAnimationList;
  std::string finishAnimation;
  std::map<std::string, SoundClip, std::less<>> BGVoiceDic;
  std::map<std::string, SoundClip, std::less<>> SEDic;
  std::map<std::string, SoundClip, std::less<>> BGSEDic;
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
  void UpdateMousePos();
  void GetMouseDeltaOnDragging();
  void Accumulate();
  void CloseWindowIfDue();
  void SetAnimation(const std::string& animationName);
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
};
