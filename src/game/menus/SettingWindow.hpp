#pragma once

#include <array>
#include <string_view>

#include "game/SingleInstance.hpp"
#include "game/menus/SliderHelper.hpp"
#include "game/persistence/SaveData.hpp"
#include "game/sound/SoundClip.hpp"
#include "platform/Component.hpp"
#include "platform/Files.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Button.hpp"

// The settings window of the play screen: five sliders for the three volume rates and the two
// gain rates of the settings record. Every drag and release writes all five into the record,
// saves it and applies the volumes; releasing the effect or the voice slider plays a test
// sound. One per play screen, reached through `settingWindow`.
class SettingWindow : public tempo::ComponentOf<SettingWindow>,
                      public SingleInstance<SettingWindow> {
 public:
  std::string_view TypeName() const override { return "SettingWindow"; }

  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("SettingWindowPanel", SettingWindowPanel);
    b.Ref("BgmSliderHelper", BgmSliderHelper);
    b.Ref("SeSliderHelper", SeSliderHelper);
    b.Ref("VoiceSliderHelper", VoiceSliderHelper);
    b.Ref("SelfSliderHelper", SelfSliderHelper);
    b.Ref("AutoSliderHelper", AutoSliderHelper);
    b.Ref("DefaultButton", DefaultButton);
  }
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("Open", &SettingWindow::Open);
    b.Operation("Close", &SettingWindow::Close);
    b.Operation("OpenOrClose", &SettingWindow::OpenOrClose);
    b.Operation("SetDefault", &SettingWindow::SetDefault);
  }

  static constexpr auto& settingWindow = instance;

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

  bool IsOpening() const;
  void OpenOrClose();
  void Open();
  void Close();
  // Writes the sliders into the record, saves, applies the volumes and re-evaluates the reset
  // button. A save in the middle of a drag passes Normal: dragging never waits on the disk.
  void SetValueAndUpdateVolume(tempo::Durability durability = tempo::Durability::Durable);
  void SetDefault();
  void SetDefaultButtonInteractable();
  void GetValueFromSave();
  // Sets each slider from its field of the record in memory, without reading the file.
  void SetValueFromRecord();

  // The five slider values in the order music, effect, voice, own drag gain, auto-play gain.
  std::array<float, 5> SliderValues() const;
  bool DefaultButtonInteractable() const;

  static constexpr SoundClip TestSE = SoundClip::System;
  static constexpr SoundClip TestVoice = SoundClip::Vm001_060;
  static constexpr float defaultVolume = kDefaultVolumeRate;
  static constexpr float defaultGain = kDefaultGainRate;

 private:
  void SetSliderHelper();
  bool IsDefault() const;
  void SetValueToSave(tempo::Durability durability);
  std::array<SliderHelper*, 5> Sliders() const;
  void PlayTestSound(SoundClip clip);

  tempo::Required<tempo::GameObject> SettingWindowPanel;
  tempo::Required<SliderHelper> BgmSliderHelper;
  tempo::Required<SliderHelper> SeSliderHelper;
  tempo::Required<SliderHelper> VoiceSliderHelper;
  tempo::Required<SliderHelper> SelfSliderHelper;
  tempo::Required<SliderHelper> AutoSliderHelper;
  tempo::Required<tempo::Button> DefaultButton;
  // The sliders show the record from Start on; before it they hold the screen file's values.
  bool slidersFromRecord_ = false;
};
