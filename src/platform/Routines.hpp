#pragma once

#include <coroutine>
#include <exception>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"

namespace tempo {

// A per-frame routine: a coroutine that runs up to a `co_await NextFrame{}` and is resumed once
// per frame, after the frame's updates and tweens, until it returns.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class Routines;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }
  std::coroutine_handle<promise_type> handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

// The routines of one engine. Each belongs to the component that started it and is dropped,
// unrun, once that component's object is gone.
class Routines {
 public:
  Routines() = default;
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;
  ~Routines() { Clear(); }

  // Runs the routine at once up to its first wait; it resumes in the next frame's ResumeAll.
  void Start(Component& owner, Routine routine);
  void StopAll(const Component& owner);
  // Called as a frame begins: the routines started so far are resumed in this frame's ResumeAll,
  // those started later in the frame (in an Update, by a tween) wait for the next one.
  void BeginFrame();
  void ResumeAll();
  // Frees the routines of components that are gone, unrun.
  void DropOrphans();
  void Clear();
  std::size_t RunningCount() const;

 private:
  struct Entry {
    Handle<Component> owner;
    std::coroutine_handle<Routine::promise_type> handle;
    bool due = false;  // started before the current frame began
  };
  // The routines being resumed, innermost first: a routine may start another, which runs at
  // once inside it. None of them can be destroyed from inside itself, so a stop request for the
  // owner of any of them is remembered and carried out once that one suspends.
  struct Running {
    const void* owner;
    std::coroutine_handle<> handle;
    bool stopped;
    Running* outer;
  };
  // Resumes once; returns false when the routine ended or was stopped (it is then destroyed).
  bool Step(const Handle<Component>& owner, std::coroutine_handle<Routine::promise_type> handle);
  bool IsRunning(std::coroutine_handle<> handle) const;
  void Purge();
  std::vector<Entry> entries_;
  Running* running_ = nullptr;  // lives on the stack of Step
  int busy_ = 0;
};

}  // namespace tempo
