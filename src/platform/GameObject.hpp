#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"

namespace tempo {

class Engine;

// A named node of a screen's tree: a tag, its own on/off switch, components and ordered
// children. Objects are created and destroyed only through the Engine; the tree owns them.
class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // The object's own switch, and whether it and all of its parents are on.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* Child(std::size_t index) const;
  GameObject* FindChild(std::string_view name) const;
  std::size_t ChildCount() const { return children_.size(); }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AttachComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    if constexpr (HasKindBit<T>) {
      if (!(componentKinds_ & T::kKind)) return nullptr;
      for (const auto& c : components_) {
        if (c->kinds() & T::kKind) return static_cast<T*>(c.get());
      }
    } else {
      for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
      }
    }
    return nullptr;
  }
  // The component_kind bits of all its components together.
  std::uint16_t componentKinds() const { return componentKinds_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Engine& engine() const { return *engine_; }
  // Whether it goes at the end of this frame: it or one of its parents was destroyed.
  bool IsDestroyRequested() const { return destroyRequested_; }
  WeakLife Life() const { return life_; }
  Handle<GameObject> handle() { return Handle<GameObject>(this, life_); }

 private:
  friend class Engine;
  Engine* engine_;
  std::string name_;
  std::string tag_;
  std::uint16_t componentKinds_ = 0;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool dying_ = false;  // its OnDisable and OnDestroy are running: nothing wakes it again
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  LifeToken life_ = NewLifeToken();
};

}  // namespace tempo
