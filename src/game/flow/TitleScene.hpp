#pragma once

#include <string>

#include "game/comic/TitleComicHost.hpp"
#include "game/flow/LanguageSelect.hpp"
#include "game/flow/OverlayUI.hpp"
#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Image.hpp"

// The title screen of one language: it fades in, calls the title 1 s later, and the first click
// fades the title away and starts the intro comic, whose last step leaves for the story screen
// of the same language.
class TitleScene : public tempo::ComponentOf<TitleScene, TitleComicHost> {
 public:
  std::string_view TypeName() const override { return "TitleScene"; }
  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("Title", Title);
    b.Ref("Clear_White", Clear_White);
    b.Ref("ComicCanvas", ComicCanvas);
    b.Ref("OverlayUI", OverlayUI);
    for (std::string_view code : LanguageSelect::kLanguageCodes)
      b.LoadsScreen(advScene + std::string(code));
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Refused while a screen change is under way.
  void SwitchToAdvMode() override;

 private:
  void StartIntro();
  void SceneChange(std::string sceneName);

  tempo::Required<tempo::Image> Title;
  tempo::Required<tempo::Image> Clear_White;
  tempo::Required<tempo::GameObject> ComicCanvas;
  tempo::Required<::OverlayUI> OverlayUI;
  const std::string advScene = "Adv";
  bool isStarted = false;
};
