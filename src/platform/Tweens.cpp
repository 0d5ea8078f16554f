#include "platform/Tweens.hpp"

#include <algorithm>

#include "platform/FrameTime.hpp"

namespace tempo {

namespace {
bool Reached(double elapsed, double when) {
  return elapsed + kFrameTimeSlack >= when;
}

float Progress(double elapsed, float duration) {
  if (duration <= 0 || Reached(elapsed, duration)) return 1.0f;
  return std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
}

// A tween that has started: its start and end values are fixed.
struct Motion {
  TweenSpec tween;
  Vec2 from;
  Vec2 to;
  bool started = false;

  bool Begin() {
    Component* target = tween.target.Get();
    if (!target) return false;
    from = tween.property->get(*target);
    to = tween.relative ? from + tween.value : tween.value;
    started = true;
    return true;
  }
  // Returns false when the target is gone.
  bool Apply(float progress) {
    Component* target = tween.target.Get();
    if (!target) return false;
    const float k = ApplyEase(tween.ease, progress);
    tween.property->set(*target, from + (to - from) * k);
    return true;
  }
  // Hands over the completion action, once.
  std::function<void()> TakeCompletion() {
    auto action = std::move(tween.onComplete);
    tween.onComplete = nullptr;
    return action;
  }
};
}  // namespace

float ApplyEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
  }
  return t;
}

// ---------------------------------------------------------------------------------------------
// Sequence building

Sequence& Sequence::Append(TweenSpec tween) {
  lastStart_ = end_;
  end_ = std::max(end_, lastStart_ + tween.duration);
  steps_.push_back({lastStart_, std::move(tween), nullptr});
  return *this;
}

Sequence& Sequence::Join(TweenSpec tween) {
  end_ = std::max(end_, lastStart_ + tween.duration);
  steps_.push_back({lastStart_, std::move(tween), nullptr});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  end_ += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  steps_.push_back({end_, TweenSpec{}, std::move(callback)});
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> action) {
  onComplete_ = std::move(action);
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Running animations

class Tweens::Animation {
 public:
  Animation(Tweens& tweens, Component& owner)
      : tweens_(tweens),
        state_(std::make_shared<TweenHandle::State>(TweenHandle::State{HandleTo(owner)})) {}
  virtual ~Animation() = default;
  bool live() const { return state_->Running(); }
  void Kill() { state_->live = false; }
  TweenHandle handle() const { return TweenHandle(state_); }
  virtual void Advance(double dt) = 0;
  // Jumps to the end; returns the completion action to run, if any.
  virtual std::function<void()> Complete() = 0;
  virtual bool Targets(const void* identity) const = 0;
  // Stops what acts on this target, where it stands and without its completion action.
  virtual void StopTarget(const void* identity) = 0;

  // The time it takes at once when it is started inside the frame's tween step.
  double startLag = 0;

 protected:
  // A callback or a completion action, due `late` seconds before the end of the frame.
  void RunDue(double late, const std::function<void()>& action) {
    if (action) tweens_.RunDue(late, action);
  }

 private:
  Tweens& tweens_;
  std::shared_ptr<TweenHandle::State> state_;
};

bool TweenHandle::IsPlaying() const {
  const auto state = state_.lock();
  return state && state->Running();
}

void TweenHandle::Stop() {
  if (const auto state = state_.lock()) state->live = false;
}

namespace {

class SingleTween final : public Tweens::Animation {
 public:
  SingleTween(Tweens& tweens, Component& owner, TweenSpec tween) : Animation(tweens, owner) {
    motion_.tween = std::move(tween);
  }

  void Advance(double dt) override {
    if (!motion_.started && !motion_.Begin()) return Kill();
    elapsed_ += dt;
    const float progress = Progress(elapsed_, motion_.tween.duration);
    if (!motion_.Apply(progress)) return Kill();
    if (progress >= 1.0f) {
      Kill();
      RunDue(elapsed_ - motion_.tween.duration, motion_.TakeCompletion());
    }
  }

  std::function<void()> Complete() override {
    Kill();
    if (!motion_.started && !motion_.Begin()) return nullptr;
    if (!motion_.Apply(1.0f)) return nullptr;
    return std::move(motion_.tween.onComplete);
  }

  bool Targets(const void* identity) const override {
    return motion_.tween.target.Identity() == identity;
  }

  void StopTarget(const void* identity) override {
    if (Targets(identity)) Kill();
  }

  // A zero-length tween lands in the frame it is started, before anything is drawn.
  bool FinishIfInstant() {
    if (motion_.tween.duration > 0) return false;
    Advance(startLag);
    return true;
  }

 private:
  Motion motion_;
  double elapsed_ = 0;
};

class SequenceRun final : public Tweens::Animation {
 public:
  struct Step {
    float start;
    Motion motion;
    std::function<void()> callback;
    bool done = false;
  };

  SequenceRun(Tweens& tweens, Component& owner, std::vector<Step> steps, float duration,
              std::function<void()> done)
      : Animation(tweens, owner),
        steps_(std::move(steps)),
        duration_(duration),
        onComplete_(std::move(done)) {}

  void Advance(double dt) override {
    elapsed_ += dt;
    for (Step& step : steps_) {
      if (step.done || !Reached(elapsed_, step.start)) continue;
      if (!RunStep(step)) return;  // a callback ended this sequence
    }
    if (!live() || !Reached(elapsed_, duration_)) return;
    if (std::any_of(steps_.begin(), steps_.end(), [](const Step& s) { return !s.done; })) return;
    Kill();
    RunDue(elapsed_ - duration_, std::move(onComplete_));
  }

  std::function<void()> Complete() override {
    Kill();
    for (Step& step : steps_) {
      if (step.done || step.callback) continue;
      step.done = true;
      if (step.motion.started || step.motion.Begin()) step.motion.Apply(1.0f);
    }
    return std::move(onComplete_);
  }

  bool Targets(const void* identity) const override {
    return std::any_of(steps_.begin(), steps_.end(),
                       [&](const Step& s) { return !s.done && Acts(s, identity); });
  }

  // The steps still to come on the target are stopped too: they would undo what the stop is for.
  void StopTarget(const void* identity) override {
    for (Step& step : steps_) {
      if (Acts(step, identity)) step.done = true;
    }
  }

 private:
  static bool Acts(const Step& step, const void* identity) {
    return !step.callback && step.motion.tween.target.Identity() == identity;
  }

  // Returns false when the sequence stopped running during the step.
  bool RunStep(Step& step) {
    if (step.callback) {
      step.done = true;
      RunDue(elapsed_ - step.start, step.callback);
      return live();
    }
    if (!step.motion.started && !step.motion.Begin()) {
      step.done = true;
      return true;
    }
    const float progress = Progress(elapsed_ - step.start, step.motion.tween.duration);
    // A step whose target is gone is dropped without its completion action, as a stand-alone
    // tween is.
    if (!step.motion.Apply(progress)) {
      step.done = true;
    } else if (progress >= 1.0f) {
      step.done = true;
      RunDue(elapsed_ - step.start - step.motion.tween.duration, step.motion.TakeCompletion());
    }
    return live();
  }

  std::vector<Step> steps_;
  float duration_;
  std::function<void()> onComplete_;
  double elapsed_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tweens

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

TweenHandle Tweens::Play(Component& owner, TweenSpec tween) {
  auto single = std::make_unique<SingleTween>(*this, owner, std::move(tween));
  single->startLag = StartLag();
  if (single->FinishIfInstant()) return {};
  return Add(std::move(single));
}

TweenHandle Tweens::Play(Component& owner, Sequence sequence) {
  std::vector<SequenceRun::Step> steps;
  steps.reserve(sequence.steps_.size());
  for (auto& s : sequence.steps_) {
    SequenceRun::Step step{s.start, Motion{}, std::move(s.callback)};
    step.motion.tween = std::move(s.tween);
    steps.push_back(std::move(step));
  }
  return Add(std::make_unique<SequenceRun>(*this, owner, std::move(steps), sequence.end_,
                                           std::move(sequence.onComplete_)));
}

TweenHandle Tweens::Add(std::unique_ptr<Animation> animation) {
  animation->startLag = StartLag();
  TweenHandle handle = animation->handle();
  running_.push_back(std::move(animation));
  return handle;
}

void Tweens::Stop(const Component& target) {
  for (auto& a : running_) {
    if (a->live()) a->StopTarget(&target);
  }
  Purge();
}

void Tweens::CompleteAll() {
  ++busy_;
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!running_[i]->live()) continue;
    if (auto action = running_[i]->Complete()) action();
  }
  --busy_;
  Purge();
}

void Tweens::Clear() {
  running_.clear();
}

void Tweens::Update(float dt) {
  ++busy_;
  stepping_ = true;
  // What the steps start is appended while this runs, and takes its lag in this same frame.
  const std::size_t startedBefore = running_.size();
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Animation& animation = *running_[i];
    if (animation.live()) animation.Advance(i < startedBefore ? dt : animation.startLag);
  }
  stepping_ = false;
  --busy_;
  Purge();
}

double Tweens::StartLag() const {
  return stepping_ ? lag_ : 0;
}

void Tweens::RunDue(double late, const std::function<void()>& action) {
  const double outer = lag_;
  // Within the slack it was due at the end of the frame: what it starts waits for the next one.
  lag_ = late > kFrameTimeSlack ? late : 0;
  action();
  lag_ = outer;
}

void Tweens::Purge() {
  if (busy_ > 0) return;
  std::erase_if(running_, [](const std::unique_ptr<Animation>& a) { return !a->live(); });
}

std::size_t Tweens::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(running_.begin(), running_.end(), [](const auto& a) { return a->live(); }));
}

bool Tweens::IsTweening(const Component& target) const {
  return std::any_of(running_.begin(), running_.end(),
                     [&](const auto& a) { return a->live() && a->Targets(&target); });
}

}  // namespace tempo
