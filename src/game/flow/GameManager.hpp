#pragma once

#include <string>
#include <vector>

#include "game/comic/ComicManager.hpp"
#include "game/comic/StoryComicHost.hpp"
#include "game/flow/OverlayUI.hpp"
#include "platform/GameObject.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

// The prototype screen: a comic, the play mode and the finish mode in one screen, switched by
// fades over its overlay, with a tuning panel whose four numbers are read every frame of play.
// It is also the host of its comic (its object carries the tag "AdvManager"): the comic's first
// step fades the screen in and its hand-over switches to the play mode.
class GameManager : public tempo::ComponentOf<GameManager, StoryComicHost> {
 public:
  std::string_view TypeName() const override { return "GameManager"; }
  void BindFields(tempo::FieldBinder& b) override;
  static void BindOperations(tempo::OperationBinder& b);

  tempo::Required<tempo::Slider> EnegryMeter;
  float nowEngery = 0;
  bool isAutoPlaying = false;
  tempo::Required<tempo::InputField> gainGaugeText;
  tempo::Required<tempo::InputField> slowSpeedText;
  tempo::Required<tempo::InputField> normalSpeedText;
  tempo::Required<tempo::InputField> highSpeedText;

  float gainGaugeRate() const { return gainGaugeRate_; }
  float slowSpeed() const { return slowSpeed_; }
  float normalSpeed() const { return normalSpeed_; }
  float highSpeed() const { return highSpeed_; }

  void Awake() override;
  void Start() override;
  void Update() override;

  void SwitchToPlayMode() override;
  void SwitchToFinishMode();
  void SwitchToComicMode();
  void SwitchAutoPlay();
  void ClearParameters();
  // Lets the comic move on by clicks and time, as on the story screen; nothing else of the
  // screen sets the comic mode.
  void PlayComic();
  void FadeIn(float time, FadeMode fadeMode) override { OverlayUI->FadeIn(time, fadeMode); }
  void FadeOut(float time, FadeMode fadeMode) { OverlayUI->FadeOut(time, fadeMode); }

 private:
  void PlayingModeAction();
  void PlayModeInit();
  void GainEnergy();
  void SetParameters();
  void SetGainGaugeRate();
  void SetSlowSpeed();
  void SetNormalSpeed();
  void SetHighSpeed();
  void ShowParameters();

  tempo::Required<::OverlayUI> OverlayUI;
  tempo::Required<ComicManager> comicManager;
  tempo::Required<tempo::GameObject> CharacterCanvas;
  tempo::Required<tempo::GameObject> FinishCanvas;
  tempo::Required<tempo::Image> AutoPlayImage;
  std::vector<std::string> AutoPlaySprites;
  // Shows the four tuning values in use, so that a tester sees what the fields gave.
  tempo::Optional<tempo::Text> parametersLabel;
  // Energy a drag over the whole height of the view gives, and auto-play gives each second,
  // both times gainGaugeRate.
  float dragGain = 100;
  float autoGainPerSecond = 100;

  float gainGaugeRate_ = 1;
  float slowSpeed_ = 0.5f;
  float normalSpeed_ = 1;
  float highSpeed_ = 1.3f;
  float lastPointerPercent_ = 0;
};
