#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tempo {

// The handlers of one event of a control, called in the order they were added. A handler may
// add or clear handlers while the event runs: an added one is first called by the next event,
// a cleared one is not called any more. Calling allocates nothing: each handler is held by a
// shared pointer, so the one running stays alive whatever the list does meanwhile.
template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler handler) { handlers_.push_back(std::make_shared<Handler>(std::move(handler))); }
  void Clear() {
    handlers_.clear();
    ++clears_;
  }
  std::size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  void Invoke(Args... args) const {
    const std::size_t count = handlers_.size();
    const std::size_t clears = clears_;
    for (std::size_t i = 0; i < count && clears == clears_; ++i) {
      const std::shared_ptr<Handler> running = handlers_[i];
      (*running)(args...);
    }
  }

 private:
  std::vector<std::shared_ptr<Handler>> handlers_;
  std::size_t clears_ = 0;  // a Clear during an event ends that event's calls
};

}  // namespace tempo
