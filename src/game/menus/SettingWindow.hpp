#pragma once

#include <array>
#include <string_view>

#include "game/SingleInstance.hpp"
#include "game/menus/SliderHelper.hpp"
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
    b.Ref("SettingWindowPanel", SettingWindowPanel, tempo::Required);
    b.Ref("BgmSliderHelper", BgmSliderHelper, tempo::Required);
    b.Ref("SeSliderHelper", SeSliderHelper, tempo::Required);
    b.Ref("VoiceSliderHelper", VoiceSliderHelper, tempo::Required);
    b.Ref("SelfSliderHelper", SelfSliderHelper, tempo::Required);
    b.Ref("AutoSliderHelper", AutoSliderHelper, tempo::Required);
    b.Ref("DefaultButton", DefaultButton, tempo::Required);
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
  static constexpr float defaultVolume = 0.8f;
  static constexpr float defaultGain = 0.5f;

 private:
  void SetSliderHelper();
  bool IsDefault() const;
  void SetValueToSave(tempo::Durability durability);
  std::array<SliderHelper*, 5> Sliders() const;
  void PlayTestSound(SoundClip clip);

  tempo::Handle<tempo::GameObject> SettingWindowPanel;
  tempo::Handle<SliderHelper> BgmSliderHelper;
  tempo::Handle<SliderHelper> SeSliderHelper;
  tempo::Handle<SliderHelper> VoiceSliderHelper;
  tempo::Handle<SliderHelper> SelfSliderHelper;
  tempo::Handle<SliderHelper> AutoSliderHelper;
  tempo::Handle<tempo::Button> DefaultButton;
  // The sliders show the record from Start on; before it they hold the screen file's values.
  bool slidersFromRecord_ = false;
};
