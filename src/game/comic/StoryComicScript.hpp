#pragma once

#include "game/comic/ComicScript.hpp"
#include "game/comic/StoryComicHost.hpp"
#include "game/flow/FadeMode.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"

// A comic of the story screen: its first step fades the screen in and its last ones hand over to
// play, both through the story screen's controller.
template <class Script>
class StoryComicScript : public ComicScript<Script> {
 public:
  // Without the controller the screen stays black.
  void BindFields(tempo::FieldBinder& b) override {
    b.RequireTagged<StoryComicHost>("AdvManager", "story screen's controller");
  }
  // The controller is looked up once; without it the steps that call it do nothing.
  void Awake() override {
    ComicScript<Script>::Awake();
    advManager = StoryComicHost::FindAdvManager(this->engine());
  }

 protected:
  void FadeInFromBlack() {
    if (advManager) advManager->FadeIn(1, FadeMode::black);
  }
  void SwitchToPlayMode() {
    if (advManager) advManager->SwitchToPlayMode();
  }

 private:
  tempo::Handle<StoryComicHost> advManager;
};
