#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/comic/StoryComicScript.hpp"

// A short, fast story comic that a story screen may carry in place of ComicManager: twelve
// steps of quick horizontal slides over thirteen panels, no sounds of its own, 12.6 s without
// clicks, then the hand-over to play through the story screen's controller.
class ComicManagerTest
    : public tempo::ComponentOf<ComicManagerTest, StoryComicScript<ComicManagerTest>> {
  static constexpr std::int32_t maxComicPage = 11;  // the last step

 public:
  // The panels by their index among the comic root's children; c3_2 is never shown.
  enum class Clip : std::int32_t {
    c1_1,
    c1_2,
    c2_1_bg,
    c2_1_tobin,
    c2_2,
    c3_1,
    c3_2_mirel,
    c3_2_sabra,
    c3_2,
    w1_1,
    w1_2,
    w2,
    w3
  };
  static constexpr std::array<std::string_view, 13> kClipNames{
      "c1_1",       "c1_2", "c2_1_bg", "c2_1_tobin", "c2_2", "c3_1", "c3_2_mirel",
      "c3_2_sabra", "c3_2", "w1_1",    "w1_2",       "w2",   "w3"};
  // The script itself: one step for each page up to the last.
  static const std::array<Step, maxComicPage + 1> kSteps;

  std::string_view TypeName() const override { return "ComicManagerTest"; }

 private:
  void SlideTheSecondSceneIn();
  void MoveTheSecondSceneAside();
  void BringTheTwoIn();
};
