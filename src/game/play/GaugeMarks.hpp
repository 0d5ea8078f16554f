#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/RectTransform.hpp"

class CharacterBase;

// The marks on the energy gauge, on the gauge's object (its slider gives the range): one at each
// energy at which the dancer shown moves on to a bigger dance, read from the dancer's own
// thresholds and placed again whenever another dancer comes on. The marks are children of the
// fill's area, so that a mark stands where the fill ends at its energy; those the dancer does
// not need are switched off.
class GaugeMarks : public tempo::ComponentOf<GaugeMarks> {
 public:
  std::string_view TypeName() const override { return "GaugeMarks"; }
  void BindFields(tempo::FieldBinder& b) override { b.RefList("marks", marks); }

  void Update() override;

 private:
  void Place(const CharacterBase* dancer);

  std::vector<tempo::Required<tempo::RectTransform>> marks;
  tempo::Handle<const CharacterBase> placedFor_;
  bool placed_ = false;
  bool toldTooFew_ = false;
};
