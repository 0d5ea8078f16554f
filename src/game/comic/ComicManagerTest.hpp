#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "game/comic/ComicBase.hpp"
#include "game/comic/StoryComicHost.hpp"
#include "platform/screens/FieldBinder.hpp"

// A short, fast story comic that a story screen may carry in place of ComicManager: twelve
// steps of quick horizontal slides over thirteen panels, no sounds of its own, 12.6 s without
// clicks, then the hand-over to play through the story screen's controller.
class ComicManagerTest : public tempo::ComponentOf<ComicManagerTest, ComicBase> {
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

  ComicManagerTest() { NameClips(kClipNames); }
  std::string_view TypeName() const override { return "ComicManagerTest"; }
  // The steps fade the screen in and hand over through the controller: without it the screen
  // stays black.
  void BindFields(tempo::FieldBinder& b) override {
    b.RequireTagged<StoryComicHost>("AdvManager", "story screen's controller");
  }

  void Awake() override;

 protected:
  void StartClip() override;

 private:
  struct Step {
    std::optional<float> thisSceneTime;  // none: the previous step's stays
    void (ComicManagerTest::*actions)();
    bool handsOver = false;  // the step hands the game over to the next screen
  };
  static const std::array<Step, 12> kSteps;

  void MakeComicClip() { ComicBase::MakeComicClip(Dic); }
  Panel Rect(Clip clip) const { return PanelOf(Dic, clip); }
  void SlideIn(Clip clip, float from, float duration);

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
  void HandOver();

  std::map<Clip, Panel> Dic;
  tempo::Handle<StoryComicHost> advManager;
  static constexpr std::int32_t maxComicPage = 11;
};
