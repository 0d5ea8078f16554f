#include "platform/rig/AnimationPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tempo {

TrackEntry::TrackEntry(std::shared_ptr<const RigAnimation> animation, bool loop)
    : animation_(std::move(animation)), loop_(loop) {}

float TrackEntry::animationTime() const {
  const double duration = animation_->duration;
  return static_cast<float>(loop_ ? std::fmod(time_, duration) : std::min(time_, duration));
}

long TrackEntry::CompletionsDue() const {
  const double duration = animation_->duration;
  if (!loop_) return time_ >= duration ? 1 : 0;
  // A tiny duration or an enormous step gives more cycles than a long holds; converting that
  // would be undefined, so the count stops at the largest long.
  const double cycles = std::floor(time_ / duration);
  constexpr double kMaxCycles = static_cast<double>(std::numeric_limits<long>::max() / 2);
  return cycles < kMaxCycles ? static_cast<long>(cycles) : static_cast<long>(kMaxCycles);
}

void TrackEntry::RaiseComplete() {
  handlers_.Invoke(*this);
}

AnimationPlayer::AnimationPlayer(std::shared_ptr<const Rig> rig) : rig_(std::move(rig)) {}

void AnimationPlayer::SetRig(std::shared_ptr<const Rig> rig) {
  rig_ = std::move(rig);
  current_.reset();
  poseDirty_ = true;
}

void AnimationPlayer::Report(const std::string& error) {
  errors_.Invoke(error);
}

TrackEntry* AnimationPlayer::SetAnimation(std::string_view name, bool loop) {
  if (!rig_) {
    Report("cannot start animation \"" + std::string(name) + "\": no rig is loaded");
    return nullptr;
  }
  const RigAnimation* animation = rig_->FindAnimation(name);
  if (!animation) {
    Report(rig_->source + ": no animation named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Shares ownership of the rig, so the entry stays whole even if the rig is swapped meanwhile.
  current_ =
      std::make_shared<TrackEntry>(std::shared_ptr<const RigAnimation>(rig_, animation), loop);
  poseDirty_ = true;
  return current_.get();
}

void AnimationPlayer::ClearTrack() {
  current_.reset();
  poseDirty_ = true;
}

void AnimationPlayer::Advance(float animationSeconds) {
  if (!current_ || !(animationSeconds > 0)) return;
  // Held here, so that a handler that replaces the animation does not free the entry under us.
  const std::shared_ptr<TrackEntry> entry = current_;
  // An infinite step (an enormous frame time under a time scale) counts as the largest float,
  // so that the clock and the pose stay finite.
  entry->time_ += std::min<double>(animationSeconds, std::numeric_limits<float>::max());
  if (!entry->loop_) entry->time_ = std::min<double>(entry->time_, entry->animation_->duration);
  poseDirty_ = true;
  const long due = entry->CompletionsDue();
  for (int raised = 0; entry->completions_ < due && current_ == entry; ++raised) {
    if (raised == kMaxCompletionEventsPerUpdate) {
      entry->completions_ = due;  // counted, but not told
      break;
    }
    ++entry->completions_;
    entry->RaiseComplete();
  }
}

const std::vector<BoneTransform>& AnimationPlayer::WorldPose() {
  if (!rig_) {
    world_.clear();
    return world_;
  }
  if (poseDirty_) {
    const TrackEntry* entry = current_.get();
    SampleLocals(*rig_, entry ? &entry->animation() : nullptr, entry ? entry->animationTime() : 0,
                 locals_);
    ComposeWorld(*rig_, locals_, world_);
    poseDirty_ = false;
  }
  return world_;
}

Vec2 AnimationPlayer::BoneWorldPosition(int bone) {
  const std::vector<BoneTransform>& pose = WorldPose();
  if (bone < 0 || bone >= static_cast<int>(pose.size())) return {};
  return pose[bone].origin();
}

}  // namespace tempo
