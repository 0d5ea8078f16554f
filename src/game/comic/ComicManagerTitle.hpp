#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "game/comic/ComicBase.hpp"
#include "game/comic/TitleComicHost.hpp"
#include "platform/screens/FieldBinder.hpp"

// The title screen's intro comic: two bars slide in, then three pairs of panels, each revealed
// from black and held for 15 s; 47.5 s without clicks, then the hand-over to the story screen
// through the title screen's controller.
class ComicManagerTitle : public tempo::ComponentOf<ComicManagerTitle, ComicBase> {
 public:
  // The panels by their index among the comic root's children.
  enum class Clip : std::int32_t { bg1, bg2, bg3, w1, w2, w3, cine_top, cine_bottom, black };
  static constexpr std::array<std::string_view, 9> kClipNames{
      "bg1", "bg2", "bg3", "w1", "w2", "w3", "cine_top", "cine_bottom", "black"};

  ComicManagerTitle() { NameClips(kClipNames); }
  std::string_view TypeName() const override { return "ComicManagerTitle"; }
  // Its last step hands over through the title's controller: without it the intro never ends.
  void BindFields(tempo::FieldBinder& b) override { b.Ref("titleScene", titleScene); }

  void Awake() override;

 protected:
  void StartClip() override;

 private:
  struct Step {
    std::optional<float> thisSceneTime;  // none: the previous step's stays
    void (ComicManagerTitle::*actions)();
    bool handsOver = false;  // the step hands the game over to the next screen
  };
  static const std::array<Step, 9> kSteps;

  void MakeComicClip() { ComicBase::MakeComicClip(Dic); }
  Panel Rect(Clip clip) const { return PanelOf(Dic, clip); }
  void CutToBlack();
  void RevealPair(Clip bg, Clip words);

  void Step0();
  void Step2();
  void Step4();
  void Step6();
  void HandOver();

  std::map<Clip, Panel> Dic;
  tempo::Required<TitleComicHost> titleScene;
  static constexpr std::int32_t maxComicPage = 8;
};
