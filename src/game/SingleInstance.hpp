#pragma once

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"

// The shared body of the scripts' SetSingleton: the first instance takes `slot`; a later one
// (a screen loaded again while the first lives on) destroys its own object. True for the one kept.
template <class Script>
bool ClaimSingleInstance(tempo::Handle<Script>& slot, Script& self) {
  if (slot) {
    self.engine().Destroy(self.gameObject());
    return false;
  }
  slot = tempo::HandleTo(self);
  return true;
}
