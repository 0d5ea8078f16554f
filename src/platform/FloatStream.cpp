#include "platform/FloatStream.hpp"

#include <algorithm>

namespace tempo {

// Subscribers are kept behind pointers so that one added during an Emit cannot move the
// callback that is running; removed ones are only marked while an Emit runs, and swept after.
struct FloatStream::Subscription::State {
  struct Subscriber {
    std::uint64_t id;
    Callback callback;
    bool owned;  // dropped once the owner is gone
    WeakLife owner;
    bool active = true;

    bool Live() const { return active && !(owned && owner.expired()); }
  };

  std::vector<std::unique_ptr<Subscriber>> subscribers;
  std::uint64_t nextId = 1;
  int emitting = 0;

  void Sweep() {
    if (emitting > 0) return;
    std::erase_if(subscribers, [](const auto& s) { return !s->Live(); });
  }
};

void FloatStream::Subscription::Unsubscribe() {
  auto state = state_.lock();
  if (!state) return;
  for (auto& subscriber : state->subscribers) {
    if (subscriber->id == id_) subscriber->active = false;
  }
  state->Sweep();
  state_.reset();
}

bool FloatStream::Subscription::IsSubscribed() const {
  auto state = state_.lock();
  if (!state) return false;
  return std::any_of(state->subscribers.begin(), state->subscribers.end(),
                     [&](const auto& s) { return s->id == id_ && s->Live(); });
}

FloatStream::FloatStream() : state_(std::make_shared<Subscription::State>()) {}
FloatStream::FloatStream(const FloatStream&) : FloatStream() {}
FloatStream& FloatStream::operator=(const FloatStream& other) {
  if (this != &other) state_ = std::make_shared<Subscription::State>();
  return *this;
}
FloatStream::~FloatStream() = default;

FloatStream::Subscription FloatStream::Subscribe(Callback callback) {
  const std::uint64_t id = state_->nextId++;
  state_->subscribers.push_back(std::make_unique<Subscription::State::Subscriber>(
      Subscription::State::Subscriber{id, std::move(callback), false, {}}));
  return Subscription(state_, id);
}

FloatStream::Subscription FloatStream::Subscribe(const Component& owner, Callback callback) {
  const std::uint64_t id = state_->nextId++;
  state_->subscribers.push_back(std::make_unique<Subscription::State::Subscriber>(
      Subscription::State::Subscriber{id, std::move(callback), true, owner.Life()}));
  return Subscription(state_, id);
}

void FloatStream::Emit(float value) {
  // Held for the whole Emit: a callback may destroy the stream itself.
  const std::shared_ptr<Subscription::State> state = state_;
  ++state->emitting;
  // Those added from here on wait for the next Emit.
  const std::size_t count = state->subscribers.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto& subscriber = *state->subscribers[i];
    if (subscriber.Live()) subscriber.callback(value);
  }
  --state->emitting;
  state->Sweep();
}

std::size_t FloatStream::SubscriberCount() const {
  return static_cast<std::size_t>(std::count_if(state_->subscribers.begin(),
                                                state_->subscribers.end(),
                                                [](const auto& s) { return s->Live(); }));
}

}  // namespace tempo
