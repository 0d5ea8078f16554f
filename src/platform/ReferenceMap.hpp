#pragma once

#include <unordered_map>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"

namespace tempo {

// Where each object and component of a copied tree went in the copy, so that the references
// inside the copy can be pointed at the copy's own parts. A reference to something outside the
// copied tree stays as it is.
class ReferenceMap {
 public:
  void Add(const GameObject& original, GameObject& copy) { objects_[&original] = &copy; }
  void Add(const Component& original, Component& copy) { components_[&original] = &copy; }

  void Remap(Handle<GameObject>& handle) const {
    auto found = objects_.find(handle.Get());
    if (found != objects_.end()) handle = found->second->handle();
  }

  template <class T>
  void Remap(Handle<T>& handle) const {
    const Component* original = handle.Get();
    if (!original) return;
    auto found = components_.find(original);
    if (found == components_.end()) return;
    handle = Handle<T>(dynamic_cast<T*>(found->second));
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace tempo
