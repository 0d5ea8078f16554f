#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/Math.hpp"

namespace tempo {

enum class Ease { OutQuad, Linear };

float ApplyEase(Ease ease, float t);

// A float (or, for two-dimensional ones, an x and y pair) of a component that a tween drives.
// The components that can be tweened publish their properties as constants next to themselves.
struct TweenProperty {
  const char* name;
  Vec2 (*get)(Component&);
  void (*set)(Component&, Vec2);
};

// What to animate: a target's property to a value, or by a distance from where it stands when
// the tween starts. Built by the shortcuts of the tweenable components and refined fluently.
struct TweenSpec {
  static TweenSpec Of(Component& target, const TweenProperty& property, Vec2 value, bool relative,
                      float duration) {
    TweenSpec tween;
    tween.target = Handle<Component>(&target);
    tween.property = &property;
    tween.value = value;
    tween.relative = relative;
    tween.duration = duration;
    return tween;
  }

  Handle<Component> target;
  const TweenProperty* property = nullptr;
  Vec2 value;
  bool relative = false;
  float duration = 0;
  Ease ease = Ease::OutQuad;
  std::function<void()> onComplete;

  TweenSpec&& SetEase(Ease e) && {
    ease = e;
    return std::move(*this);
  }
  TweenSpec&& Linear() && { return std::move(*this).SetEase(Ease::Linear); }
  TweenSpec&& OnComplete(std::function<void()> action) && {
    onComplete = std::move(action);
    return std::move(*this);
  }
};

// A timeline of tweens, waits and callbacks. The timeline itself runs linearly; its tweens keep
// their own eases. Build it, then hand it to Tweens::Play.
class Sequence {
 public:
  // Starts where the sequence ends so far.
  Sequence& Append(TweenSpec tween);
  // Starts together with the previously appended or joined tween.
  Sequence& Join(TweenSpec tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& OnComplete(std::function<void()> action);

  float Duration() const { return end_; }

 private:
  friend class Tweens;
  struct Step {
    float start = 0;
    TweenSpec tween;                 // when a tween step
    std::function<void()> callback;  // when a callback step
  };
  std::vector<Step> steps_;
  std::function<void()> onComplete_;
  float end_ = 0;
  float lastStart_ = 0;
};

// A weak reference to one played tween or sequence: it can stop that one alone. It reads as not
// playing once the tween has ended, was stopped or dropped, or its owner is gone; stopping it
// then does nothing. Copy it freely; an empty one stops nothing.
class TweenHandle {
 public:
  // What a running tween shares with its handles; it outlives the tween while a handle is kept.
  struct State {
    Handle<Component> owner;
    bool live = true;
    bool Running() const { return live && owner.IsAlive(); }
  };

  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<State> state) : state_(std::move(state)) {}

  bool IsPlaying() const;
  // Leaves its targets where they stand and runs nothing more of it: no step, no callback,
  // no completion action.
  void Stop();

 private:
  std::weak_ptr<State> state_;
};

// Runs every tween and sequence of one engine, once per frame. Each belongs to the component
// that started it: once that component's object is gone, its tweens are dropped unrun, and so
// are those whose target is gone.
class Tweens {
 public:
  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // The handle may be dropped: the tween runs on either way. A zero-length tween has ended by
  // the time Play returns, so its handle reads as not playing.
  TweenHandle Play(Component& owner, TweenSpec tween);
  TweenHandle Play(Component& owner, Sequence sequence);

  // Stops every tween on this target where it stands, the steps of sequences included; no
  // completion action of those tweens runs. A sequence with such a step runs on with its other
  // steps, its callbacks and its own completion action.
  void Stop(const Component& target);
  // Puts every running tween at its end value at once and runs the completion actions of the
  // single tweens and of the sequences, not the callbacks inside sequences; then discards them.
  // Work started by those completion actions keeps running.
  void CompleteAll();
  // Frees what belongs to components that are gone (it would never run anyway).
  void DropOrphans() { Purge(); }
  // Drops everything at once, unrun: used when the engine shuts down.
  void Clear();

  // Advances everything by dt. What a callback or a completion action starts in here counts
  // its time from the moment that callback or action was due: what lies at its time 0 happens
  // in this frame, and so does the part of its time that the frame held after that moment. A
  // step due at the frame's end (a step whose time falls on the frame) starts work that takes
  // its first step of time in the next frame. What is started elsewhere in a frame (an update,
  // a click) is advanced by this frame's Update.
  void Update(float dt);
  std::size_t RunningCount() const;
  bool IsTweening(const Component& target) const;

  class Animation;

 private:
  TweenHandle Add(std::unique_ptr<Animation> animation);
  void Purge();
  // What is started now takes this much time at once: inside the tween step, the time since
  // the callback or completion action that starts it was due.
  double StartLag() const;
  void RunDue(double late, const std::function<void()>& action);

  std::vector<std::unique_ptr<Animation>> running_;
  int busy_ = 0;  // > 0 while iterating: dead entries are only marked, and purged afterwards
  bool stepping_ = false;  // in Update's loop
  double lag_ = 0;         // of the callback or completion action that runs now
};

}  // namespace tempo
