/*
 * Keeps a tree node's on/off state, finds its children and takes in its components. The engine is
 * told when a component arrives and when the object's effective state changes.
 */
#include "platform/GameObject.hpp"

#include "platform/Engine.hpp"

namespace tempo {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

// Components go before children: a component's destructor may still look at its object.
GameObject::~GameObject() {
  components_.clear();
  children_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Compared before and after the flip: under a parent that is off both are false, so the engine
  // hears nothing.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  if (was != now) engine_->OnActiveChanged(*this, now);
}

GameObject* GameObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached.object_ = this;
  componentKinds_ |= attached.kinds();
  components_.push_back(std::move(component));
  // Called last, when the component already knows its object and GetComponent can find it.
  engine_->OnAttached(attached);
  return attached;
}

}  // namespace tempo
