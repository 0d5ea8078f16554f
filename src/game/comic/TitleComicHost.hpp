#pragma once

#include "platform/Component.hpp"

// What the title's intro comic asks of the title screen's controller, `TitleScene`, which
// derives from this kind of component (tempo::ComponentOf<TitleScene, TitleComicHost>); the
// layout names it in the script's `titleScene` field.
class TitleComicHost : public tempo::Component {
 public:
  // The hand-over to the story screen; refused while a screen change is under way.
  virtual void SwitchToAdvMode() = 0;
};
