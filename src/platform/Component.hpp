#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/Handle.hpp"

namespace tempo {

class Engine;
class FieldBinder;
class GameObject;
class OperationBinder;

// The kinds of component that layout, drawing and the pointer look up on every object every
// frame. Each such base class carries its bit, so GetComponent finds them with a test of bits
// where a dynamic_cast would compare type names.
namespace component_kind {
inline constexpr std::uint16_t kRectTransform = 1 << 0;
inline constexpr std::uint16_t kCanvas = 1 << 1;
inline constexpr std::uint16_t kGraphic = 1 << 2;
inline constexpr std::uint16_t kPointerEvents = 1 << 3;
inline constexpr std::uint16_t kSelectable = 1 << 4;
inline constexpr std::uint16_t kImage = 1 << 5;
inline constexpr std::uint16_t kText = 1 << 6;
inline constexpr std::uint16_t kButton = 1 << 7;
inline constexpr std::uint16_t kSlider = 1 << 8;
// Not a kind but a fact of the type: no class of it overrides Update, so the frame's update
// loop passes it by once it has started.
inline constexpr std::uint16_t kWithoutUpdate = 1 << 15;
}  // namespace component_kind

// A class that carries a component_kind bit of its own (not one it inherits).
template <class T>
concept HasKindBit = requires {
  typename T::KindClass;
  T::kKind;
}
&&std::is_same_v<typename T::KindClass, T>;

// Behaviour attached to a GameObject. The engine calls the lifecycle steps in this order:
// Awake (when the object is first active in a loaded screen; lower ExecutionOrder first),
// OnEnable, Start (once, after every Awake of its screen, before the component's first Update
// and before the first pointer event of the frame it starts in),
// Update (every frame), OnDisable, OnDestroy; OnApplicationQuit when the application quits.
class Component {
 public:
  Component() = default;
  Component(const Component& other)
      : kinds_(other.kinds_), enabled_(other.enabled_), executionOrder_(other.executionOrder_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // The name under which screen files and the object tree know this type.
  virtual std::string_view TypeName() const = 0;
  // A copy of this component with its fields, not yet attached to any object.
  virtual std::unique_ptr<Component> Clone() const = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  // The fields a screen file may set, and the references that a copy of the object points into
  // the copy: one plain function per type (see FieldBinder). A type's callable operations are
  // listed beside it, in `static void BindOperations(OperationBinder&)`.
  virtual void BindFields(FieldBinder&) {}

  GameObject& gameObject() const { return *object_; }
  Engine& engine() const;

  // The component's own switch; it runs only while it and its object are active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Creation steps of a screen run in ascending order of this number (ties in tree order).
  int executionOrder() const { return executionOrder_; }
  void SetExecutionOrder(int order) { executionOrder_ = order; }

  WeakLife Life() const;

  // The component_kind bits of the classes this component is one of.
  std::uint16_t kinds() const { return kinds_; }

 protected:
  // Called by the constructor of a base class that has a kind bit.
  void AddKind(std::uint16_t kind) { kinds_ |= kind; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  std::uint16_t kinds_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  int executionOrder_ = 0;
};

// Supplies Clone() for components whose fields are plain values and handles. Base is the
// abstract kind of component the type belongs to, when it has one (a Graphic, a control).
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  ComponentOf() {
    // Where no class on the way overrides Update, its pointer is still Component's own.
    if constexpr (std::is_same_v<decltype(&Derived::Update), void (Component::*)()>)
      this->AddKind(component_kind::kWithoutUpdate);
  }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace tempo
