#pragma once

#include "game/ProcessState.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"

// Whether the instance kept stays when the screen changes (the managers) or goes with its
// screen (the play screen's controllers).
enum class Kept { WithScreen, AcrossScreens };

// The shape of a controller that the game keeps one of. SetSingleton, when it wakes, registers
// the first instance in `instance`; a later one (a screen loaded again while the first lives on)
// destroys its own object. An instance whose object was destroyed counts as absent. The slot is
// process-wide state, put back by ResetGameState without the controller saying so. The class
// names its slot after itself: `static constexpr auto& playManager = instance;`.
template <class T, Kept kept = Kept::WithScreen>
class SingleInstance {
 public:
  static inline tempo::Handle<T> instance = ResetWithGame(SingleInstance::instance);

 protected:
  // True for the instance kept.
  bool SetSingleton() {
    T& self = static_cast<T&>(*this);
    const bool first = !instance;
    if (first)
      instance = tempo::HandleTo(self);
    else
      self.engine().Destroy(self.gameObject());
    if constexpr (kept == Kept::AcrossScreens) self.engine().KeepAcrossScreens(self.gameObject());
    return first;
  }
};
