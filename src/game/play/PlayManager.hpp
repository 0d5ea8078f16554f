#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/SingleInstance.hpp"
#include "game/flow/FadeMode.hpp"
#include "game/flow/OverlayUI.hpp"
#include "game/menus/OptionWindow.hpp"
#include "game/play/AutoPlayButton.hpp"
#include "game/play/FinishButton.hpp"
#include "game/sound/SoundClip.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Slider.hpp"

class CharacterBase;

// The controller of the play screen: it brings up the character of the chosen scene, fades the
// screen in, starts the music and the play, owns the energy and its gauge, and runs the finish
// and the restarts. One per play screen, reached through `playManager`.
class PlayManager : public tempo::ComponentOf<PlayManager>, public SingleInstance<PlayManager> {
 public:
  std::string_view TypeName() const override { return "PlayManager"; }

  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("OverlayUI", OverlayUI);
    b.Ref("CharacterCanvas", CharacterCanvas);
    b.Ref("UICanvas", UICanvas);
    b.Ref("AfterCanvas", AfterCanvas);
    b.Ref("optionWindow", optionWindow);
    b.Ref("finishButton", finishButton);
    b.Ref("autoPlayButton", autoPlayButton);
    b.Ref("EnegryMeter", EnegryMeter);
    b.LoadsScreen("Play");  // a restart
  }
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("Finish", &PlayManager::Finish);
    b.Operation("RestartScene", &PlayManager::RestartScene);
    b.Operation("SwitchAutoPlay", &PlayManager::SwitchAutoPlay);
    b.Operation("PlayNextAnimation", &PlayManager::PlayNextAnimation);
    b.Operation("ChangeCharacter", &PlayManager::ChangeCharacter);
  }

  static constexpr auto& playManager = instance;

  void Awake() override;
  void Start() override { StartPlayMode(); }
  void Update() override { PlayingModeAction(); }

  void SetEnergyZero();
  void GainEnergy(float value);
  void SwitchAutoPlay();
  bool isAutoPlaying() const;
  void PlayNextAnimation();
  void ChangeCharacter(int n);
  void Finishable();

  void Finish();
  void SwitchToFinishMode();
  void RestartScene();
  void RestartSceneSelectLanguage();
  void FadeIn(float time, FadeMode fadeMode);
  void FadeOut(float time, FadeMode fadeMode);

  tempo::Required<tempo::Slider> EnegryMeter;
  float nowEngery = 0;
  bool isFinishable = false;
  bool isFinishing = false;
  bool isFinished = false;

  // The character that is switched on, if any.
  CharacterBase* NowCharacter() const { return GetNowCharacter(); }

  // What the state dump shows of play.
  struct Snapshot {
    std::optional<int> character;  // child index of the character switched on
    std::string nowAnim;
    float animationSpeed = 0;
    float gauge = 0;
    bool finishInteractable = false;
    std::string_view finishSprite;
    bool hud = false;
    bool ending = false;
  };
  Snapshot TakeSnapshot() const;

 private:
  void StartPlayMode();
  void OpenManualOnFirstPlay();
  void PlayingModeAction();
  void UpdateEngeryMeter();
  CharacterBase* GetNowCharacter() const;
  mutable tempo::Handle<CharacterBase> nowCharacter_;  // GetNowCharacter's last answer
  void SceneChange(std::string sceneName);
  void FlashWhite();
  void PutUpEnding();

  tempo::Required<::OverlayUI> OverlayUI;
  tempo::Required<tempo::GameObject> CharacterCanvas;
  tempo::Required<tempo::GameObject> UICanvas;
  tempo::Required<tempo::GameObject> AfterCanvas;
  tempo::Required<OptionWindow> optionWindow;
  tempo::Required<FinishButton> finishButton;
  tempo::Required<AutoPlayButton> autoPlayButton;
  SoundClip afterFinishVoice{};
};
