#pragma once

#include <string_view>

#include "game/comic/ComicBase.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Image.hpp"

// The "tap to go on" cue of a comic: a small arrow in a corner that pulses while the comic's
// step waits for the reader (ComicBase::WaitsForReader), so that a player knows a click turns
// the page. It only shows: it takes no clicks (the comic takes them anywhere) and changes no
// step. Out of sight its picture is fully transparent rather than switched off, so that coming
// and going costs the frame nothing.
class ComicNextCue : public tempo::ComponentOf<ComicNextCue> {
 public:
  std::string_view TypeName() const override { return "ComicNextCue"; }
  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("comic", comic);
    b.Ref("arrow", arrow);
  }

  void Start() override { Show(false); }
  void Update() override;

  bool IsShown() const { return shown_; }

  // One pulse, seconds; the alpha swings between these two, the scale by kPulseGrowth.
  static constexpr float kPulsePeriod = 1.2f;
  static constexpr float kDimAlpha = 0.45f;
  static constexpr float kBrightAlpha = 1.0f;
  static constexpr float kPulseGrowth = 0.12f;
  // It fades in over this long once the step has come to rest.
  static constexpr float kAppearTime = 0.25f;

 private:
  void Show(bool shown);

  tempo::Required<ComicBase> comic;
  tempo::Required<tempo::Image> arrow;
  bool shown_ = false;
  double shownFor_ = 0;  // seconds, summed as the engine sums frame times
};
