#pragma once

#include <memory>

namespace tempo {

// The liveness of one object: shared by the object and weakly held by every handle to it or to
// one of its components. The object drops it when it is destroyed, so handles read as absent
// from then on, even after the engine that owned the object is gone.
using LifeToken = std::shared_ptr<const bool>;
using WeakLife = std::weak_ptr<const bool>;

inline LifeToken NewLifeToken() {
  return std::make_shared<const bool>(true);
}

// A weak reference to an object or a component. Reading it after the object was destroyed gives
// nullptr; nothing can dangle. Copy it freely; keep it across frames instead of a raw pointer.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target, WeakLife life) : target_(target), life_(std::move(life)) {
    if (!target_) life_.reset();
  }
  // Any live object or component: both expose their token through Life().
  explicit Handle(T* target) : Handle(target, target ? target->Life() : WeakLife{}) {}

  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
      : Handle(other.RawUnchecked(), other.WeakLifeToken()) {}

  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  // Identity, alive or not: for lookups such as "stop the tweens of this target".
  const void* Identity() const { return target_; }

  T* RawUnchecked() const { return target_; }
  const WeakLife& WeakLifeToken() const { return life_; }

  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  T* target_ = nullptr;
  WeakLife life_;
};

template <class T>
Handle<T> HandleTo(T& target) {
  return Handle<T>(&target);
}

template <class T>
Handle<T> HandleTo(T* target) {
  return Handle<T>(target);
}

}  // namespace tempo
