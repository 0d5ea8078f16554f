#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Listeners.hpp"
#include "platform/Math.hpp"
#include "platform/rig/Rig.hpp"

namespace tempo {

// One started animation on the player's track: its clock, whether it loops, and the handlers of
// its completion event. The entry belongs to the player and goes, with its handlers, when another
// animation replaces it; so a handler never outlives the animation it was subscribed to.
class TrackEntry {
 public:
  using CompleteHandler = std::function<void(const TrackEntry&)>;

  TrackEntry(std::shared_ptr<const RigAnimation> animation, bool loop);

  const std::string& animationName() const { return animation_->name; }
  const RigAnimation& animation() const { return *animation_; }
  bool loop() const { return loop_; }
  // Seconds of animation time since it started (already scaled by the player's time scale);
  // a one-shot animation stops counting at its duration.
  double trackTime() const { return time_; }
  // Where the pose is taken: 0..duration, wrapped for a looping animation.
  float animationTime() const;
  // Ends reached so far: cycles of a looping animation, 0 or 1 for a one-shot.
  long completions() const { return completions_; }

  // Runs `handler` each time this animation reaches its end: at the end of every cycle when it
  // loops, once when it does not. Handlers run in the order they were subscribed; one subscribed
  // while the event is being delivered first hears the next one (see Listeners). A handler of
  // `owner`'s is dropped once the owner's object is destroyed.
  ListenerId OnComplete(const Component& owner, CompleteHandler handler) {
    return handlers_.Add(owner, std::move(handler));
  }
  ListenerId OnComplete(CompleteHandler handler) { return handlers_.Add(std::move(handler)); }
  void RemoveCompleteHandler(ListenerId id) { handlers_.Remove(id); }

 private:
  friend class AnimationPlayer;
  long CompletionsDue() const;
  void RaiseComplete();

  std::shared_ptr<const RigAnimation> animation_;  // keeps its rig alive
  bool loop_;
  double time_ = 0;  // double, so that hours of looping do not drift against the cycle ends
  long completions_ = 0;
  Listeners<const TrackEntry&> handlers_;
};

// Plays a rig's animations on one track (track 0), under a time scale, and poses the rig.
//
// Update advances the animation by deltaTime × timeScale and raises its completion event for
// every end that the step crossed, synchronously, before it returns; but at most
// kMaxCompletionEventsPerUpdate times, so that a tiny duration cannot hold a frame for ever (the
// ends beyond are counted in completions() without being raised). A handler may start another
// animation: the replaced one raises nothing more, and the new one starts at time 0 and moves
// from the next update on.
class AnimationPlayer {
 public:
  static constexpr int kMaxCompletionEventsPerUpdate = 100;

  explicit AnimationPlayer(std::shared_ptr<const Rig> rig = nullptr);
  AnimationPlayer(const AnimationPlayer&) = delete;
  AnimationPlayer& operator=(const AnimationPlayer&) = delete;

  // Replaces the rig; whatever played stops and the rest pose shows.
  void SetRig(std::shared_ptr<const Rig> rig);
  const std::shared_ptr<const Rig>& rig() const { return rig_; }
  // Raised with each error (an unknown animation name); with no handler it is dropped.
  Listeners<std::string_view>& errors() { return errors_; }

  // Starts the named animation on track 0 from its beginning, replacing what plays there, and
  // returns its entry (to subscribe to its completion), valid until it is replaced. An unknown
  // name is reported as an error, changes nothing and returns null.
  TrackEntry* SetAnimation(std::string_view name, bool loop);
  // Stops track 0; the rest pose shows.
  void ClearTrack();
  // What plays on track 0, or null.
  TrackEntry* current() const { return current_.get(); }

  float timeScale() const { return timeScale_; }
  // A factor on every animation's authored rate; a negative one is taken as 0 (paused).
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

  // Advances by deltaTime × timeScale seconds of animation time.
  void Update(float deltaTime) { Advance(deltaTime * timeScale_); }
  // Advances by this much animation time, ignoring the time scale.
  void Advance(float animationSeconds);

  // Every bone's map into rig space for the current moment, parents first (empty without a rig).
  const std::vector<BoneTransform>& WorldPose();
  // The rig-space position of a bone's origin at the current moment.
  Vec2 BoneWorldPosition(int bone);

 private:
  void Report(const std::string& error);

  std::shared_ptr<const Rig> rig_;
  std::shared_ptr<TrackEntry> current_;
  float timeScale_ = 1;
  Listeners<std::string_view> errors_;
  bool poseDirty_ = true;
  std::vector<BoneLocal> locals_;
  std::vector<BoneTransform> world_;
};

}  // namespace tempo
