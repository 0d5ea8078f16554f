#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/comic/StoryComicScript.hpp"
#include "game/sound/SoundClip.hpp"

// The story screen's comic: thirteen steps over twelve panels and seven sounds, 74.5 s without
// clicks, then the hand-over to play through the story screen's controller.
class ComicManager : public tempo::ComponentOf<ComicManager, StoryComicScript<ComicManager>> {
  static constexpr std::int32_t maxComicPage = 12;  // the last step

 public:
  // The panels by their index among the comic root's children.
  enum class Clip : std::int32_t { bg, c1_2, w1, c1_1, w2, s_1, w3, w4, s_2, w5, w6, heart };
  static constexpr std::array<std::string_view, 12> kClipNames{
      "bg", "c1_2", "w1", "c1_1", "w2", "s_1", "w3", "w4", "s_2", "w5", "w6", "heart"};
  // The script itself: one step for each page up to the last.
  static const std::array<Step, maxComicPage + 1> kSteps;

  std::string_view TypeName() const override { return "ComicManager"; }

 private:
  void SayWords(SoundClip voice, Clip words, float from);
  void FadeOutCollectedFadeIn(Clip incoming);
  void FloatTheHeartIn();
};
