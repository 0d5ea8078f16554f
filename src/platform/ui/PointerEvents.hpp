#pragma once

#include "platform/Component.hpp"
#include "platform/Listeners.hpp"

namespace tempo {

// Hover events of an element: the pointer came over it (or over one of its children) and left
// it again. Any object can carry one; it is told while it is active and switched on.
class PointerEvents : public ComponentOf<PointerEvents> {
 public:
  using KindClass = PointerEvents;  // what kKind stands for (a derived class is not it)
  static constexpr std::uint16_t kKind = component_kind::kPointerEvents;
  PointerEvents() { AddKind(kKind); }
  std::string_view TypeName() const override { return "PointerEvents"; }
  void BindFields(FieldBinder& b) override;

  Listeners<> onPointerEnter;
  Listeners<> onPointerExit;
};

}  // namespace tempo
