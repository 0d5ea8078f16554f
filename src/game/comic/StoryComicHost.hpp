#pragma once

#include "game/flow/FadeMode.hpp"
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/Handle.hpp"

// What a story comic asks of the story screen's controller, `AdvManager`, which derives from
// this kind of component (tempo::ComponentOf<AdvManager, StoryComicHost>) and carries the tag
// "AdvManager". The scripts know the controller only through it, so they do not depend on the
// controller's own code.
class StoryComicHost : public tempo::Component {
 public:
  // The screen fades in from the chosen colour (step 0).
  virtual void FadeIn(float time, FadeMode fadeMode) = 0;
  // The hand-over to play; refused while a screen change is under way.
  virtual void SwitchToPlayMode() = 0;

  // The controller of the current screen, found once by its tag; absent when the screen has no
  // object tagged "AdvManager" that carries one.
  static tempo::Handle<StoryComicHost> FindAdvManager(const tempo::Engine& engine) {
    const tempo::GameObject* tagged = engine.FindWithTag("AdvManager");
    return tempo::HandleTo(tagged ? tagged->GetComponent<StoryComicHost>() : nullptr);
  }
};
