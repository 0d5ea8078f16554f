/*
 * Drives a character through the rows of a rules table, with nowAnim naming the row in force.
 * UseRules supplies the table first; Awake then finds the view and controller and fills the lists,
 * and AnimationInit enters the first animation. In Playing mode a frame measures pointer movement,
 * closes the averaging window if due, then applies the current row's rule, which may charge energy
 * or change animation. The energy itself is kept by PlayManager.
 */
#include "game/play/CharacterBase.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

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

void AddIfAny(CharacterBase::SoundDic& dic, std::string_view animation,
              const std::optional<SoundClip>& clip) {
  if (clip) dic.emplace(animation, *clip);
}

void PlayIfListed(const CharacterBase::SoundDic& dic, std::string_view animation) {
  auto it = dic.find(animation);
  if (it == dic.end()) return;
  if (SoundManager* sound = SoundManager::soundManager.Get()) sound->PlaySound(it->second);
}

}  // namespace

// Must run before BindFields, Awake and SetStatus, which read the table through rules_. Only a
// pointer to the table is kept, while the borders are copied, one per row, so that binding can
// change them without touching the shared table.
void CharacterBase::UseRules(const CharacterRules& rules) {
  rules_ = &rules;
  animeBorders_.clear();
  for (const CharacterAnimation& animation : rules.animations)
    animeBorders_.push_back(animation.border.energy);
}

// The row's distance from the start of the table is its index in animeBorders_, so the reference
// must be to an element of rules_->animations; a copied row would give a meaningless index.
float CharacterBase::BorderEnergy(const CharacterAnimation& row) const {
  return animeBorders_[static_cast<std::size_t>(&row - rules_->animations.data())];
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
  SetStatus();
}

// New lists and tables in the table's order, in place of what was there.
void CharacterBase::SetStatus() {
  thisScene = rules_->thisScene;
  animationList = {};
  UnFinishableAnimationList = {};
  noLoopAnimationList = {};
  BGVoiceDic = {};
  SEDic = {};
  BGSEDic = {};
  for (const CharacterAnimation& animation : rules_->animations) {
    animationList.emplace_back(animation.name);
    if (!animation.finishable) UnFinishableAnimationList.emplace_back(animation.name);
    if (!animation.loops) noLoopAnimationList.emplace_back(animation.name);
    AddIfAny(BGVoiceDic, animation.name, animation.sounds.BGVoice);
    AddIfAny(SEDic, animation.name, animation.sounds.SE);
    AddIfAny(BGSEDic, animation.name, animation.sounds.BGSE);
    // With more than one finish row, the last one wins.
    if (!animation.finish) continue;
    finishAnimation = animation.name;
    finishSE = animation.finish->finishSE;
    finishVoice = animation.finish->finishVoice;
    afterFinishVoice = animation.finish->afterFinishVoice;
  }
}

void CharacterBase::AnimationInit() {
  if (SoundManager* sound = SoundManager::soundManager.Get()) {
    sound->StopBGVoice();
    sound->StopVoice();
    sound->StopBGSE();
  }
  if (PlayManager* manager = playManager.Get()) manager->SetEnergyZero();
  // SetAnimation rather than PlayNextAnimation, so the first animation's sounds are not started
  // here.
  if (!animationList.empty()) SetAnimation(animationList.front());
  SetAnimationSpeed(normalSpeed);
  isChangeSpeed = true;
  GameOrganizer::playScene = thisScene;
}

std::vector<float> CharacterBase::EnergyThresholds() const {
  std::vector<float> thresholds;
  for (const CharacterAnimation& animation : rules_->animations) {
    if (!animation.border.field.empty()) thresholds.push_back(BorderEnergy(animation));
  }
  return thresholds;
}

const CharacterAnimation* CharacterBase::Row(std::string_view animation) const {
  for (const CharacterAnimation& row : rules_->animations) {
    if (row.name == animation) return &row;
  }
  return nullptr;
}

void CharacterBase::PlayModeAction() {
  if (GameOrganizer::gameMode != GameMode::Playing) return;
  UpdateMousePos();
  GetMouseDeltaOnDragging();
  SwitchAnim();
}

void CharacterBase::SwitchAnim() {
  const CharacterAnimation* row = Row(nowAnim);
  if (!row) return;
  switch (row->rule) {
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
      if (NowEnergy() > BorderEnergy(*row)) PlayNextAnimation();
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
  // Replaced on each dragged frame, not summed: a movement of 3 with selfGainRate 0.5 gives 3 *
  // 0.2 * 1.0 = 0.6, and a rate of -0.5 gives 0.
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
  // Tested after the press, so a press and release within one frame leave no gain and no samples.
  // Unless a new drag begins, the next window then averages 0.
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
  // Average movement per dragged frame: 30 samples adding up to 45 give 1.5. No samples give 0
  // instead of a division by zero.
  averageMove = count != 0 ? moveSum / static_cast<float>(count) : 0;
  count = 0;
  moveSum = 0;
  elapsedTime = 0;
  isChangeSpeed = true;
}

// Each manual call brakes by 0.1, then movement above a border lifts the result. From 1.3 with an
// average of 1.5 the speed becomes 1.2, still above normal; from 1.0 the brake gives 0.9, which is
// lifted back to 1.0, and an average of 2.5 lifts it on to 1.3. Without movement it falls step by
// step to slowSpeed, 0.5.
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
  // Auto-play adds a fixed amount per call, 0.5 + 0.5 = 1.0 at the default rate; manual play adds
  // the drag's gain, which is 0 once the button is released.
  const float gain = isAutoPlaying() ? DataManager::data->autoGainRate + 0.5f : enegryGain;
  manager->GainEnergy(gain);
}

void CharacterBase::Charge() {
  if (isChangeSpeed) ChangeAnimationSpeed();
  ChargeEngery();
}

void CharacterBase::FinishTest() {
  PlayManager* manager = playManager.Get();
  // The isFinishable test stops further calls once the controller has that flag set.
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

void CharacterBase::SetAnimation(std::string_view animationName) {
  const bool loop = !Contains(noLoopAnimationList, animationName);
  if (tempo::SkeletonGraphic* view = skeletonView.Get()) {
    if (tempo::TrackEntry* entry = view->player().SetAnimation(animationName, loop)) {
      entry->OnComplete([this](const tempo::TrackEntry& done) { OnCompleteAnimation(done); });
    }
  }
  nowAnim = animationName;
}

void CharacterBase::OnCompleteAnimation(const tempo::TrackEntry& entry) {
  // The test uses the entry's own name, so a looping animation that completes a round does not
  // advance the list.
  if (Contains(noLoopAnimationList, entry.animationName())) PlayNextAnimation();
}

void CharacterBase::PlayNextAnimation() {
  if (animationList.empty()) return;
  // The search stops at the first match, so names in the list must be unique: in A, B, A, C the
  // second A would lead back to B, and C would not be reached.
  const auto at = std::find(animationList.begin(), animationList.end(), nowAnim);
  // After the last animation the list starts again at the first, as it does from a nowAnim that
  // is not in it.
  const bool wraps = at == animationList.end() || at + 1 == animationList.end();
  const std::string& next = wraps ? animationList.front() : *(at + 1);
  SetAnimation(next);
  PlayIfListed(BGVoiceDic, next);
  PlayIfListed(SEDic, next);
  PlayIfListed(BGSEDic, next);
}

void CharacterBase::PlayStart() {
  if (IsInFirstAnimation()) PlayNextAnimation();
}

// A table without a finish row cannot finish.
bool CharacterBase::Finish() {
  if (Contains(UnFinishableAnimationList, nowAnim) || isFinishing || finishAnimation.empty())
    return false;
  isFinishing = true;
  SetAnimationSpeed(normalSpeed);
  // Called directly, so any sounds listed for this animation in the three dictionaries are not
  // started here; finishSE and finishVoice are played instead.
  SetAnimation(finishAnimation);
  if (SoundManager* sound = SoundManager::soundManager.Get()) {
    sound->StopBGSE();
    sound->StopBGVoice();
    sound->PlaySound(finishSE);
    sound->PlaySound(finishVoice);
  }
  return true;
}
