#pragma once

#include <string>

#include "game/comic/StoryComicHost.hpp"
#include "game/flow/OverlayUI.hpp"
#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"

// The story screen of one language: it enters black, starts the screen's comic (whose first
// step fades the screen in) and, when the comic hands over, fades the music and the screen out
// and loads the play screen. Its object carries the tag "AdvManager", by which the comic finds
// it.
class AdvManager : public tempo::ComponentOf<AdvManager, StoryComicHost> {
 public:
  std::string_view TypeName() const override { return "AdvManager"; }
  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("OverlayUI", OverlayUI);
    b.Ref("ComicCanvas", ComicCanvas);
    b.LoadsScreen("Play");
  }

  void Awake() override;
  void Start() override;

  // Refused while a screen change is under way: one music fade, one load.
  void SwitchToPlayMode() override;
  void FadeIn(float time, FadeMode fadeMode) override { OverlayUI->FadeIn(time, fadeMode); }
  void FadeOut(float time, FadeMode fadeMode) { OverlayUI->FadeOut(time, fadeMode); }

 private:
  void SceneChange(std::string sceneName);

  tempo::Required<::OverlayUI> OverlayUI;
  tempo::Required<tempo::GameObject> ComicCanvas;
};
