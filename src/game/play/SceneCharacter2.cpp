/*
 * Describes Sabra's dance as lists keyed by animation name, with SwitchAnim choosing the action
 * for the current one. The names must match letter for letter, since they are compared as strings.
 */
#include "game/play/SceneCharacter2.hpp"

void SceneCharacter2::SetStatus() {
  thisScene = PlayScene::Scene2;
  animationList = {"A", "B開始", "B開始後", "C", "D", "E", "F", "G"};
  UnFinishableAnimationList = {"A", "B開始"};
  noLoopAnimationList = {"B開始", "D", "E", "F"};
  finishAnimation = std::string("D");  // not from a literal: GCC 12 warns falsely (-Wrestrict)
  BGVoiceDic = {{"B開始後", SoundClip::Vm001_018}, {"C", SoundClip::Vm001_024}};
  SEDic = {{"B開始", SoundClip::effect_in}};
  BGSEDic = {{"B開始後", SoundClip::position_a}, {"C", SoundClip::position_b}};
  finishSE = SoundClip::finish_b;
  finishVoice = SoundClip::Vm001_030;
  afterFinishVoice = SoundClip::Vm001_031;
}

// "B開始", "D" and "G" have no branch, so nothing is done for them here.
void SceneCharacter2::SwitchAnim() {
  if (nowAnim == "A") {
    if (isAutoPlaying()) PlayNextAnimation();
  } else if (nowAnim == "B開始後") {
    Charge();
    // Strictly greater: energy equal to the border stays in this animation.
    if (NowEnergy() > animeBorderC) PlayNextAnimation();
  } else if (nowAnim == "C") {
    Charge();
    FinishTest();
  } else if (nowAnim == "E" || nowAnim == "F") {
    if (Pressed()) PlayNextAnimation();
  }
}
