/*
 * Reaches a component's engine, activity and life through the object it is attached to.
 */
#include "platform/Component.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace tempo {

Engine& Component::engine() const {
  return object_->engine();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new value is already stored, because the engine reads it to choose between waking and
  // OnDisable.
  if (object_) object_->engine().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy();
}

WeakLife Component::Life() const {
  return object_ ? object_->Life() : WeakLife{};
}

}  // namespace tempo
