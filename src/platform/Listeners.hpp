#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/BoundCall.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"

namespace tempo {

using ListenerId = std::uint64_t;

// The life of an owner of handlers that is no component (the event journal, a test's fixture).
// The owner holds one as its last member: its handlers are then dropped before the rest of it
// goes, whichever of the owner and the list outlives the other. A copy is another owner.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  WeakLife Life() const { return token_; }

 private:
  LifeToken token_ = NewLifeToken();
};

// The engine's one kind of handler list: the handlers of a control's event, of an event stream,
// of an animation's completion. Two parts, called in this order:
//
// - the calls a screen file binds (BoundCall): part of the layout, so a copy of the list has
//   them too (pointed into the copied object by Engine::Instantiate);
// - the handlers code adds. A handler added for a component is dropped unrun once that
//   component's object is destroyed, one added for a Lifetime once that goes; one added for
//   nobody lives as long as the list. A copy of the list has none of them: they belong to
//   whoever subscribed to the original.
//
// Every notification of the engine and the game is such a list, held by whoever raises it.
//
// A handler may add, remove or clear handlers while the event runs: an added one is first
// called by the next event, a removed one is not called any more, not even later in the same
// event. Calling allocates nothing: each handler is held by a shared pointer, so the one running
// stays alive whatever the list does meanwhile.
template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;

  Listeners() = default;
  Listeners(const Listeners& other) : calls_(other.calls_) {}
  Listeners& operator=(const Listeners& other) {
    if (this == &other) return *this;
    calls_ = other.calls_;
    Clear();
    return *this;
  }
  // Moved, the list is the same list: it keeps its handlers.
  Listeners(Listeners&&) = default;
  Listeners& operator=(Listeners&&) = default;

  // A handler of `owner`'s: dropped with the owner's object.
  ListenerId Add(const Component& owner, Handler handler) {
    return Insert(std::move(handler), true, owner.Life());
  }
  // A handler of an owner that is no component: dropped when `owner` goes.
  ListenerId Add(const Lifetime& owner, Handler handler) {
    return Insert(std::move(handler), true, owner.Life());
  }
  // A handler of nobody's: it lives as long as the list.
  ListenerId Add(Handler handler) { return Insert(std::move(handler), false, {}); }
  void Remove(ListenerId id) {
    for (const auto& entry : handlers_) entry->removed |= entry->id == id;
    Sweep();
  }
  // Removes every handler that code added; the layout's calls stay.
  void Clear() {
    for (const auto& entry : handlers_) entry->removed = true;
    Sweep();
  }
  bool Contains(ListenerId id) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [id](const auto& e) { return e->id == id && e->Live(); });
  }
  // The handlers that code added and that would still be called.
  std::size_t size() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const auto& e) { return e->Live(); }));
  }
  bool empty() const { return size() == 0; }

  std::vector<BoundCall>& calls() { return calls_; }
  const std::vector<BoundCall>& calls() const { return calls_; }

  void Invoke(Args... args) {
    for (std::size_t i = 0; i < calls_.size(); ++i) calls_[i].Invoke(args...);
    ++invoking_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const std::shared_ptr<Entry> running = handlers_[i];
      if (running->Live()) running->handler(args...);
    }
    --invoking_;
    Sweep();
  }

 private:
  struct Entry {
    ListenerId id;
    Handler handler;
    bool owned;
    WeakLife owner;
    bool removed = false;

    bool Live() const { return !removed && !(owned && owner.expired()); }
  };

  ListenerId Insert(Handler handler, bool owned, WeakLife owner) {
    const ListenerId id = nextId_++;
    handlers_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), owned, owner}));
    return id;
  }
  // Only between events: an event in progress walks the list by index.
  void Sweep() {
    if (invoking_ == 0) std::erase_if(handlers_, [](const auto& e) { return !e->Live(); });
  }

  std::vector<BoundCall> calls_;
  std::vector<std::shared_ptr<Entry>> handlers_;
  ListenerId nextId_ = 1;
  int invoking_ = 0;
};

}  // namespace tempo
