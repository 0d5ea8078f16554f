#pragma once

#include <type_traits>
#include <utility>

#include "platform/Handle.hpp"

namespace tempo {

// The two kinds of reference that a screen file sets (FieldBinder::Ref), each a type of its own,
// so that a field's declaration says which kind it is and the compiler holds every use to it.
// A screen built in code sets either from a handle.

// One the file must set: a screen whose file leaves it out is not built, so from Awake on the
// target is there and the reference is used directly, with -> and *, never tested.
template <class T>
class Required {
 public:
  Required() = default;
  template <class U>
  requires std::is_convertible_v<U*, T*> Required(Handle<U> handle) : handle_(std::move(handle)) {}

  T* operator->() const { return handle_.Get(); }
  T& operator*() const { return *handle_.Get(); }

  // For what keeps the reference itself (a copy's remapping, a lookup by identity).
  const Handle<T>& handle() const { return handle_; }
  Handle<T>& handle() { return handle_; }

 private:
  Handle<T> handle_;
};

// One the file may leave out: every use reads it with Get() and tests what it got.
template <class T>
class Optional {
 public:
  Optional() = default;
  template <class U>
  requires std::is_convertible_v<U*, T*> Optional(Handle<U> handle) : handle_(std::move(handle)) {}

  T* Get() const { return handle_.Get(); }
  explicit operator bool() const { return handle_.IsAlive(); }

  const Handle<T>& handle() const { return handle_; }
  Handle<T>& handle() { return handle_; }

 private:
  Handle<T> handle_;
};

}  // namespace tempo
