#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "game/comic/ComicBase.hpp"
#include "game/comic/StoryComicHost.hpp"
#include "platform/screens/FieldBinder.hpp"

// The story screen's comic: thirteen steps over twelve panels and seven sounds, 74.5 s without
// clicks, then the hand-over to play through the story screen's controller.
class ComicManager : public tempo::ComponentOf<ComicManager, ComicBase> {
 public:
  // The panels by their index among the comic root's children.
  enum class Clip : std::int32_t { bg, c1_2, w1, c1_1, w2, s_1, w3, w4, s_2, w5, w6, heart };
  static constexpr std::array<std::string_view, 12> kClipNames{
      "bg", "c1_2", "w1", "c1_1", "w2", "s_1", "w3", "w4", "s_2", "w5", "w6", "heart"};

  ComicManager() { NameClips(kClipNames); }
  std::string_view TypeName() const override { return "ComicManager"; }
  // The steps fade the screen in and hand over through the controller: without it the screen
  // stays black.
  void BindFields(tempo::FieldBinder& b) override {
    b.RequireTagged<StoryComicHost>("AdvManager", "story screen's controller");
  }

  void Awake() override;

 protected:
  void StartClip() override;

 private:
  // One row of the table: the step's time (none: the previous step's stays) and its actions.
  struct Step {
    std::optional<float> thisSceneTime;
    void (ComicManager::*actions)();
    bool handsOver = false;  // the step hands the game over to the next screen
  };
  static const std::array<Step, 13> kSteps;

  void MakeComicClip() { ComicBase::MakeComicClip(Dic); }
  Panel Rect(Clip clip) const { return PanelOf(Dic, clip); }
  void FadeOutCollectedFadeIn(Clip incoming);

  void Step0();
  void Step1();
  void Step2();
  void Step3();
  void Step4();
  void Step5();
  void Step6();
  void Step7();
  void Step8();
  void Step9();
  void Step10();
  void Step11();
  void Step12();

  std::map<Clip, Panel> Dic;
  tempo::Handle<StoryComicHost> advManager;
  static constexpr std::int32_t maxComicPage = 12;
};
