#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/comic/ComicScript.hpp"
#include "game/comic/TitleComicHost.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"

// The title screen's intro comic: two bars slide in, then three pairs of panels, each revealed
// from black and held for 15 s; 47.5 s without clicks, then the hand-over to the story screen
// through the title screen's controller.
class ComicManagerTitle
    : public tempo::ComponentOf<ComicManagerTitle, ComicScript<ComicManagerTitle>> {
  static constexpr std::int32_t maxComicPage = 8;  // the last step

 public:
  // The panels by their index among the comic root's children.
  enum class Clip : std::int32_t { bg1, bg2, bg3, w1, w2, w3, cine_top, cine_bottom, black };
  static constexpr std::array<std::string_view, 9> kClipNames{
      "bg1", "bg2", "bg3", "w1", "w2", "w3", "cine_top", "cine_bottom", "black"};
  // The script itself: one step for each page up to the last.
  static const std::array<Step, maxComicPage + 1> kSteps;

  std::string_view TypeName() const override { return "ComicManagerTitle"; }
  // Its last step hands over through the title's controller: without it the intro never ends.
  void BindFields(tempo::FieldBinder& b) override { b.Ref("titleScene", titleScene); }

 private:
  void SlideTheBarsIn();
  void CutToBlack();
  void RevealPair(Clip bg, Clip words);
  void ReplacePair(Clip oldBg, Clip oldWords, Clip bg, Clip words);
  void SwitchToAdvMode();

  tempo::Required<TitleComicHost> titleScene;
};
