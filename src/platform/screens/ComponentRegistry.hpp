#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/screens/FieldBinder.hpp"

namespace tempo {

// The component types that screen files may name, each with the function that binds the
// fields a layout may set and the execution order its creation step runs in by default.
class ComponentRegistry {
 public:
  struct Entry {
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, FieldBinder&)> bind;
    int executionOrder = 0;
  };

  template <class T>
  void Register(std::string name, int executionOrder = 0) {
    entries_[std::move(name)] = Entry{
        [] { return std::make_unique<T>(); },
        [](Component& c, FieldBinder& b) { static_cast<T&>(c).BindFields(b); }, executionOrder};
  }

  // For types whose binding is a free function, as the platform's own are.
  template <class T>
  void Register(std::string name, void (*bind)(T&, FieldBinder&), int executionOrder = 0) {
    entries_[std::move(name)] = Entry{
        [] { return std::make_unique<T>(); },
        [bind](Component& c, FieldBinder& b) { bind(static_cast<T&>(c), b); }, executionOrder};
  }

  const Entry* Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

// The platform's own component types.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace tempo
