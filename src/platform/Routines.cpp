/*
 * Drives coroutines frame by frame: Start runs one to its first suspension and stores it if
 * unfinished, BeginFrame marks the stored ones due, and ResumeAll resumes those. Both resume
 * through Step, which destroys a coroutine that ended, was stopped or lost its owner. While busy_
 * is above zero, dropped entries only get a null handle and are erased later, so the indices in
 * ResumeAll stay valid.
 */
#include "platform/Routines.hpp"

#include <algorithm>

namespace tempo {

bool Routines::Step(const Handle<Component>& owner,
                    std::coroutine_handle<Routine::promise_type> handle) {
  bool keep = owner.IsAlive();
  if (keep) {
    // Linked to the outer frame so that StopAll can flag a routine still executing; the flag is
    // read only after resume returns.
    Running frame{owner.Identity(), handle, false, running_};
    running_ = &frame;
    handle.resume();
    running_ = frame.outer;
    keep = !handle.done() && !frame.stopped;
  }
  if (!keep) handle.destroy();
  return keep;
}

bool Routines::IsRunning(std::coroutine_handle<> handle) const {
  for (const Running* r = running_; r; r = r->outer) {
    if (r->handle == handle) return true;
  }
  return false;
}

void Routines::Start(Component& owner, Routine routine) {
  Handle<Component> handle(&owner);
  auto coroutine = routine.Release();
  ++busy_;
  const bool keep = Step(handle, coroutine);
  --busy_;
  if (keep) entries_.push_back({handle, coroutine});
}

void Routines::StopAll(const Component& owner) {
  for (Running* r = running_; r; r = r->outer) {
    if (r->owner == &owner) r->stopped = true;
  }
  for (Entry& entry : entries_) {
    if (entry.handle && !IsRunning(entry.handle) && entry.owner.Identity() == &owner) {
      entry.handle.destroy();
      entry.handle = nullptr;
    }
  }
  if (busy_ == 0) Purge();
}

void Routines::BeginFrame() {
  for (Entry& entry : entries_) entry.due = true;
}

void Routines::ResumeAll() {
  ++busy_;
  // Routines started during this pass wait for the next frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto coroutine = entries_[i].handle;
    if (!coroutine || !entries_[i].due) continue;
    // Copied because a nested Start may reallocate entries_, which would leave a reference into it
    // dangling.
    const Handle<Component> owner = entries_[i].owner;
    // Index again afterwards: the routine may have started others and grown the list.
    if (!Step(owner, coroutine)) entries_[i].handle = nullptr;
  }
  --busy_;
  Purge();
}

void Routines::DropOrphans() {
  for (Entry& entry : entries_) {
    // A running routine whose owner died is skipped; the owner check in Step destroys it at its
    // next resume at the latest.
    if (entry.handle && !IsRunning(entry.handle) && !entry.owner.IsAlive()) {
      entry.handle.destroy();
      entry.handle = nullptr;
    }
  }
  if (busy_ == 0) Purge();
}

void Routines::Purge() {
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void Routines::Clear() {
  for (Entry& entry : entries_) {
    if (entry.handle) entry.handle.destroy();
  }
  entries_.clear();
}

std::size_t Routines::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle; }));
}

}  // namespace tempo
