#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/Listeners.hpp"

namespace tempo {

// An event stream of float values: Emit calls every subscriber with the value, in the order in
// which they subscribed.
//
// Its subscribers are the engine's one kind of handler list (Listeners): emitting is safe
// against changes from inside a callback. A subscriber removed during an Emit (itself included)
// is not called again, not even later in the same Emit; one added during an Emit is first called
// by the next Emit; one that a component made goes with the component's object.
//
// Copying a stream gives a new stream without subscribers: subscriptions belong to the stream
// they were made on, so a component copied with its stream starts with nobody listening.
class FloatStream {
 public:
  using Callback = std::function<void(float)>;

  // A subscriber's ticket. Copy it freely; it does not end the subscription when it goes out of
  // scope, and it stays safe to use after the stream is gone.
  class Subscription {
   public:
    Subscription() = default;
    // Ends the subscription; doing it twice, or after the stream is gone, does nothing.
    void Unsubscribe();
    bool IsSubscribed() const;

   private:
    friend class FloatStream;
    Subscription(std::weak_ptr<Listeners<float>> list, ListenerId id)
        : list_(std::move(list)), id_(id) {}
    std::weak_ptr<Listeners<float>> list_;
    ListenerId id_ = 0;
  };

  FloatStream();
  FloatStream(const FloatStream&);
  FloatStream& operator=(const FloatStream&);
  ~FloatStream();

  Subscription Subscribe(Callback callback);
  // A subscription that belongs to a component: once the component's object is destroyed the
  // callback is dropped without being called.
  Subscription Subscribe(const Component& owner, Callback callback);

  void Emit(float value);
  std::size_t SubscriberCount() const;

 private:
  // Shared with the Emit that runs, so that a callback may destroy the stream itself.
  std::shared_ptr<Listeners<float>> subscribers_;
};

}  // namespace tempo
