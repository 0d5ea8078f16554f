#include "game/play/CharacterBase.hpp"

#include <algorithm>
#include <cmath>

#include "game/flow/GameOrganizer.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/play/PlayManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/FieldBinder.hpp"

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

void PlayIfListed(const std::map<std::string, SoundClip, std::less<>>& table,
                  const std::string& animation) {
  auto it = table.find(animation);
  if (it == table.end()) return;
  if (SoundManager* sound = SoundManager::soundManager.Get()) sound->PlaySound(it->second);
}

}  // namespace

void CharacterBase::BindFields(tempo::FieldBinder& b) {
  b.RequireTagged<PlayManager>("PlayManager", "play screen's controller");
}

void CharacterBase::Awake() {
  skeletonView = tempo::HandleTo(gameObject().GetComponent<tempo::SkeletonGraphic>());
  if (tempo::GameObject* controller = engine().FindWithTag("PlayManager")) {
    playManager = tempo::HandleTo(controller->GetComponent<PlayManager>());
  }
  SetStatus();
}

void CharacterBase::AnimationInit() {
  if (SoundManager* sound = SoundManager::soundManager.Get()) {
    sound->StopBGVoice();
    sound->StopVoice();
    sound->StopBGSE();
  }
  if (PlayManager* manager = playManager.Get()) manager->SetEnergyZero();
  if (!animationList.empty()) SetAnimation(animationList.front());
  SetAnimationSpeed(normalSpeed);
  isChangeSpeed = true;
  GameOrganizer::playScene = thisScene;
}

void CharacterBase::PlayModeAction() {
  if (GameOrganizer::gameMode != GameMode::Playing) return;
  UpdateMousePos();
  GetMouseDeltaOnDragging();
  SwitchAnim();
}

// In percent of the view's height, so that a gesture is worth the same at every window size.
void CharacterBase::UpdateMousePos() {
  const float y = engine().input().PointerView().y * 100;
  mouseDelta = std::fabs(prevMousePos - y);
  prevMousePos = y;
}

void CharacterBase::Accumulate() {
  ++count;
  moveSum += mouseDelta;
  enegryGain = (mouseDelta * energyGainMultiple) * (DataManager::data->selfGainRate + 0.5f);
}

void CharacterBase::GetMouseDeltaOnDragging() {
  const tempo::Input& input = engine().input();
  if (input.PrimaryWentDown()) {
    isDragging = true;
    count = 0;
    moveSum = 0;
    Accumulate();
  } else if (isDragging) {
    Accumulate();
  }
  if (input.PrimaryWentUp()) {
    isDragging = false;
    moveSum = 0;
    enegryGain = 0;
    count = 0;
  }
  CloseWindowIfDue();
}

// The averaging window runs on its own clock, dragged or not.
void CharacterBase::CloseWindowIfDue() {
  elapsedTime += engine().time().deltaTime;
  if (!(elapsedTime > deltaSeconds)) return;
  averageMove = count != 0 ? moveSum / static_cast<float>(count) : 0;
  count = 0;
  moveSum = 0;
  elapsedTime = 0;
  isChangeSpeed = true;
}

void CharacterBase::ChangeAnimationSpeed() {
  float speed = normalSpeed;
  if (!isAutoPlaying()) {
    float a = animationSpeed - brakeSpeeddelta;
    if (a < normalSpeed && averageMove > normalSpeedBorder) a = normalSpeed;
    if (a < highSpeed && averageMove > highSpeedBorder) a = highSpeed;
    speed = a < slowSpeed ? slowSpeed : a;
  }
  SetAnimationSpeed(speed);
  isChangeSpeed = false;
}

void CharacterBase::SetAnimationSpeed(float speed) {
  if (tempo::SkeletonGraphic* view = skeletonView.Get()) view->player().SetTimeScale(speed);
  animationSpeed = speed;
}

void CharacterBase::ChargeEngery() {
  PlayManager* manager = playManager.Get();
  if (!manager) return;
  const float gain = isAutoPlaying() ? DataManager::data->autoGainRate + 0.5f : enegryGain;
  manager->GainEnergy(gain);
}

void CharacterBase::Charge() {
  if (isChangeSpeed) ChangeAnimationSpeed();
  ChargeEngery();
}

void CharacterBase::FinishTest() {
  PlayManager* manager = playManager.Get();
  if (manager && manager->nowEngery > finishAnimeBorder && !manager->isFinishable) {
    manager->Finishable();
  }
}

bool CharacterBase::Pressed() const {
  return engine().input().PrimaryWentDown();
}

bool CharacterBase::isAutoPlaying() const {
  const PlayManager* manager = playManager.Get();
  return manager && manager->isAutoPlaying();
}

float CharacterBase::NowEnergy() const {
  const PlayManager* manager = playManager.Get();
  return manager ? manager->nowEngery : 0;
}

void CharacterBase::SetAnimation(const std::string& animationName) {
  const bool loop = !Contains(noLoopAnimationList, animationName);
  if (tempo::SkeletonGraphic* view = skeletonView.Get()) {
    if (tempo::TrackEntry* entry = view->player().SetAnimation(animationName, loop)) {
      entry->OnComplete([this](const tempo::TrackEntry& done) { OnCompleteAnimation(done); });
    }
  }
  nowAnim = animationName;
}

void CharacterBase::OnCompleteAnimation(const tempo::TrackEntry& entry) {
  if (Contains(noLoopAnimationList, entry.animationName())) PlayNextAnimation();
}

void CharacterBase::PlayNextAnimation() {
  if (animationList.empty()) return;
  auto it = std::find(animationList.begin(), animationList.end(), nowAnim);
  const bool wraps = it == animationList.end() || std::next(it) == animationList.end();
  // A nowAnim that is not in the list leads to the first entry, as does the last one.
  const std::string next = wraps ? animationList.front() : *std::next(it);
  SetAnimation(next);
  PlayIfListed(BGVoiceDic, next);
  PlayIfListed(SEDic, next);
  PlayIfListed(BGSEDic, next);
}

void CharacterBase::PlayStart() {
  if (!animationList.empty() && nowAnim == animationList.front()) PlayNextAnimation();
}

bool CharacterBase::Finish() {
  if (Contains(UnFinishableAnimationList, nowAnim) || isFinishing) return false;
  isFinishing = true;
  SetAnimationSpeed(normalSpeed);
  SetAnimation(finishAnimation);
  if (SoundManager* sound = SoundManager::soundManager.Get()) {
    sound->StopBGSE();
    sound->StopBGVoice();
    sound->PlaySound(finishSE);
    sound->PlaySound(finishVoice);
  }
  return true;
}
