#pragma once

#include <optional>
#include <span>

#include "game/comic/ComicBase.hpp"

// What every comic script shares: its panels keyed by child index under the names of its Clip,
// and its table of steps, run by number. A script is its names (Script::kClipNames), its table
// (Script::kSteps) and its hand-over.
template <class Script>
class ComicScript : public ComicBase {
 public:
  void Awake() override { MakeComicClip(); }

 protected:
  // One row of a table: the step's time (none: the previous step's stays) and its actions.
  struct Step {
    std::optional<float> thisSceneTime;
    void (*actions)(Script&);
    bool handsOver = false;  // the step hands the game over to the next screen
  };

  ComicScript() { NameClips(Script::kClipNames); }
  void StartClip() override {
    RunStep(static_cast<Script&>(*this), std::span<const Step>(Script::kSteps));
  }
};
