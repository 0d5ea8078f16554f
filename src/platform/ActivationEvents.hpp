#pragma once

#include <string_view>

#include "platform/Component.hpp"
#include "platform/Listeners.hpp"
#include "platform/screens/FieldBinder.hpp"

namespace tempo {

// Calls bound in the layout when its object is switched on and off: a layer that is put up
// (an ending, a window) can prepare what it shows without a controller of its own.
class ActivationEvents : public ComponentOf<ActivationEvents> {
 public:
  std::string_view TypeName() const override { return "ActivationEvents"; }
  void BindFields(FieldBinder& b) override {
    b.Calls("onEnable", onEnable);
    b.Calls("onDisable", onDisable);
  }

  Listeners<> onEnable;
  Listeners<> onDisable;

  void OnEnable() override { onEnable.Invoke(); }
  void OnDisable() override { onDisable.Invoke(); }
};

}  // namespace tempo
