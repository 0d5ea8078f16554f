/*
 * Describes Tobin's dance as lists keyed by animation name, with SwitchAnim choosing the action
 * for the current one. A renamed animation has to be changed in each list and in the branches.
 */
#include "game/play/SceneCharacter3.hpp"

void SceneCharacter3::SetStatus() {
  thisScene = PlayScene::Scene3;
  animationList = {"A", "B", "C", "D", "E", "F", "G", "H"};
  UnFinishableAnimationList = {"A", "B"};
  noLoopAnimationList = {"B", "E", "F", "G"};
  finishAnimation = std::string("E");  // not from a literal: GCC 12 warns falsely (-Wrestrict)
  BGVoiceDic = {{"C", SoundClip::Vm001_033}, {"D", SoundClip::Vm001_043}};
  SEDic = {{"B", SoundClip::effect_in}, {"G", SoundClip::effect_out}};
  BGSEDic = {{"C", SoundClip::position_a}, {"D", SoundClip::position_b}};
  finishSE = SoundClip::finish_b;
  finishVoice = SoundClip::Vm001_046;
  afterFinishVoice = SoundClip::Vm001_048;
}

// "B", "E" and "H" have no branch, so nothing is done for them here.
void SceneCharacter3::SwitchAnim() {
  if (nowAnim == "A") {
    if (isAutoPlaying()) PlayNextAnimation();
  } else if (nowAnim == "C") {
    Charge();
    // Tested after Charge, and strictly: energy equal to the border does not move on.
    if (NowEnergy() > animeBorderD) PlayNextAnimation();
  } else if (nowAnim == "D") {
    Charge();
    FinishTest();
  } else if (nowAnim == "F" || nowAnim == "G") {
    if (Pressed()) PlayNextAnimation();
  }
}
