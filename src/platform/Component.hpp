#pragma once

#include <memory>
#include <string_view>

#include "platform/Handle.hpp"

namespace tempo {

class Engine;
class FieldBinder;
class GameObject;
class OperationBinder;

// Behaviour attached to a GameObject. The engine calls the lifecycle steps in this order:
// Awake (when the object is first active in a loaded screen; lower ExecutionOrder first),
// OnEnable, Start (once, after every Awake of its screen, before the component's first Update
// and before the first pointer event of the frame it starts in),
// Update (every frame), OnDisable, OnDestroy; OnApplicationQuit when the application quits.
class Component {
 public:
  Component() = default;
  Component(const Component& other)
      : enabled_(other.enabled_), executionOrder_(other.executionOrder_) {}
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

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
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
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace tempo
