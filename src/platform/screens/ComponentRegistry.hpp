#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BoundCall.hpp"
#include "platform/Component.hpp"
#include "platform/screens/FieldBinder.hpp"

namespace tempo {

// The component types that screen files may name, each with the execution order its creation
// step runs in by default and the operations that layouts may call on it. A type's fields are
// its BindFields; its operations, when it has any, its `static void BindOperations(
// OperationBinder&)`.
class ComponentRegistry final : public OperationCatalog {
 public:
  struct Entry {
    std::function<std::unique_ptr<Component>()> create;
    int executionOrder = 0;
    std::vector<std::shared_ptr<const ComponentOperation>> operations;
  };

  template <class T>
  void Register(std::string name, int executionOrder = 0) {
    Entry entry{[] { return std::make_unique<T>(); }, executionOrder, {}};
    if constexpr (requires(OperationBinder & b) { T::BindOperations(b); }) {
      OperationBinder binder;
      T::BindOperations(binder);
      entry.operations = binder.Take();
    }
    entries_[std::move(name)] = std::move(entry);
  }

  const Entry* Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }

  bool HasType(std::string_view type) const override { return Find(type) != nullptr; }
  std::shared_ptr<const ComponentOperation> FindOperation(std::string_view type,
                                                          std::string_view name) const override {
    const Entry* entry = Find(type);
    if (!entry) return nullptr;
    for (const auto& operation : entry->operations) {
      if (operation->name == name) return operation;
    }
    return nullptr;
  }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

// The platform's own component types.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace tempo
