#include "game/play/CharacterBase.hpp"

#include <cmath>
#include <optional>
#include <span>

#include "game/flow/GameOrganizer.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/play/PlayManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/FieldBinder.hpp"

namespace {

void PlayIfAny(const std::optional<SoundClip>& clip) {
  if (!clip) return;
  if (SoundManager* sound = SoundManager::soundManager.Get()) sound->PlaySound(*clip);
}

}  // namespace

void CharacterBase::SetStatus(const CharacterRules& rules) {
  rules_ = &rules;
  animeBorders_.clear();
  for (const CharacterAnimation& animation : rules.animations)
    animeBorders_.push_back(animation.border.energy);
}

void CharacterBase::BindFields(tempo::FieldBinder& b) {
  b.RequireTagged<PlayManager>("PlayManager", "play screen's controller");
  for (std::size_t i = 0; i < rules_->animations.size(); ++i) {
    const EnergyBorder& border = rules_->animations[i].border;
    if (!border.field.empty()) b.Field(border.field, animeBorders_[i]);
  }
}

void CharacterBase::Awake() {
  skeletonView = tempo::HandleTo(gameObject().GetComponent<tempo::SkeletonGraphic>());
  if (tempo::GameObject* controller = engine().FindWithTag("PlayManager")) {
    playManager = tempo::HandleTo(controller->GetComponent<PlayManager>());
  }
}

void CharacterBase::AnimationInit() {
  if (SoundManager* sound = SoundManager::soundManager.Get()) {
    sound->StopBGVoice();
    sound->StopVoice();
    sound->StopBGSE();
  }
  if (PlayManager* manager = playManager.Get()) manager->SetEnergyZero();
  if (!rules_->animations.empty()) SetAnimation(rules_->animations.front().name);
  SetAnimationSpeed(normalSpeed);
  isChangeSpeed = true;
  GameOrganizer::playScene = rules_->thisScene;
}

std::vector<float> CharacterBase::EnergyThresholds() const {
  std::vector<float> thresholds;
  for (std::size_t i = 0; i < rules_->animations.size(); ++i) {
    if (!rules_->animations[i].border.field.empty()) thresholds.push_back(animeBorders_[i]);
  }
  return thresholds;
}

bool CharacterBase::IsInFirstAnimation() const {
  return !rules_->animations.empty() && nowAnim == rules_->animations.front().name;
}

std::size_t CharacterBase::IndexOf(std::string_view animation) const {
  for (std::size_t i = 0; i < rules_->animations.size(); ++i) {
    if (rules_->animations[i].name == animation) return i;
  }
  return kNotInTable;
}

const CharacterAnimation* CharacterBase::Find(std::string_view animation) const {
  const std::size_t at = IndexOf(animation);
  return at == kNotInTable ? nullptr : &rules_->animations[at];
}

const CharacterAnimation* CharacterBase::FinishAnimation() const {
  for (const CharacterAnimation& animation : rules_->animations) {
    if (animation.finish) return &animation;
  }
  return nullptr;
}

void CharacterBase::PlayModeAction() {
  if (GameOrganizer::gameMode != GameMode::Playing) return;
  UpdateMousePos();
  GetMouseDeltaOnDragging();
  SwitchAnim();
}

// The rule of the animation that plays; an animation without a row has none.
void CharacterBase::SwitchAnim() {
  const std::size_t at = IndexOf(nowAnim);
  if (at == kNotInTable) return;
  switch (rules_->animations[at].rule) {
    case FrameRule::Hold:
      return;
    case FrameRule::LeaveOnAutoPlay:
      if (isAutoPlaying()) PlayNextAnimation();
      return;
    case FrameRule::Speak:
      Speak();
      return;
    case FrameRule::ChargeToNext:
      Charge();
      if (NowEnergy() > animeBorders_[at]) PlayNextAnimation();
      return;
    case FrameRule::ChargeToFinish:
      Charge();
      FinishTest();
      return;
    case FrameRule::LeaveOnPress:
      if (Pressed()) PlayNextAnimation();
      return;
  }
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

// An animation without a row loops.
void CharacterBase::SetAnimation(std::string_view animationName) {
  const CharacterAnimation* animation = Find(animationName);
  const bool loop = !animation || animation->loops;
  if (tempo::SkeletonGraphic* view = skeletonView.Get()) {
    if (tempo::TrackEntry* entry = view->player().SetAnimation(animationName, loop)) {
      entry->OnComplete([this](const tempo::TrackEntry& done) { OnCompleteAnimation(done); });
    }
  }
  nowAnim = animationName;
}

void CharacterBase::OnCompleteAnimation(const tempo::TrackEntry& entry) {
  const CharacterAnimation* animation = Find(entry.animationName());
  if (animation && !animation->loops) PlayNextAnimation();
}

void CharacterBase::PlayNextAnimation() {
  const std::span<const CharacterAnimation> animations = rules_->animations;
  if (animations.empty()) return;
  const std::size_t at = IndexOf(nowAnim);
  // A nowAnim that is not in the table leads to the first entry, as does the last one.
  const bool wraps = at == kNotInTable || at + 1 == animations.size();
  const CharacterAnimation& next = animations[wraps ? 0 : at + 1];
  SetAnimation(next.name);
  PlayIfAny(next.sounds.BGVoice);
  PlayIfAny(next.sounds.SE);
  PlayIfAny(next.sounds.BGSE);
}

void CharacterBase::PlayStart() {
  if (IsInFirstAnimation()) PlayNextAnimation();
}

// A table without a finish row cannot finish.
bool CharacterBase::Finish() {
  const CharacterAnimation* now = Find(nowAnim);
  const CharacterAnimation* finish = FinishAnimation();
  if ((now && !now->finishable) || isFinishing || !finish) return false;
  isFinishing = true;
  SetAnimationSpeed(normalSpeed);
  SetAnimation(finish->name);
  if (SoundManager* sound = SoundManager::soundManager.Get()) {
    sound->StopBGSE();
    sound->StopBGVoice();
    sound->PlaySound(finish->finish->finishSE);
    sound->PlaySound(finish->finish->finishVoice);
  }
  return true;
}

SoundClip CharacterBase::GetAfterFinishVoice() const {
  const CharacterAnimation* finish = FinishAnimation();
  return finish ? finish->finish->afterFinishVoice : SoundClip{};
}
