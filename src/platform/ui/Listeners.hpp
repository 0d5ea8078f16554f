#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace tempo {

// The handlers of one event of a control, called in the order they were added.
template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  // Runs over a copy: a handler may add or clear handlers, which takes effect from the next call.
  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    const std::vector<Handler> calling = handlers_;
    for (const Handler& handler : calling) handler(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace tempo
