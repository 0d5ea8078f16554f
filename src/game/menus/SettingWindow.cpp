#include "game/menus/SettingWindow.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/menus/OnTop.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"

namespace {

// The record's field of each slider, in slider order.
constexpr float SaveData::*kFields[5] = {&SaveData::bgmVolumeRate, &SaveData::seVolumeRate,
                                         &SaveData::voiceVolumeRate, &SaveData::selfGainRate,
                                         &SaveData::autoGainRate};

constexpr float kDefaults[5] = {SettingWindow::defaultVolume, SettingWindow::defaultVolume,
                                SettingWindow::defaultVolume, SettingWindow::defaultGain,
                                SettingWindow::defaultGain};

// Equal up to one millionth of the larger magnitude, or a few of the smallest floats near 0.
bool Approximately(float a, float b) {
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(b - a) < tolerance;
}

// A slider shows a rate beyond its range at its end; the record keeps the rate as it was written
// (an auto gain of 2 set on purpose) unless the player moved the slider away from there.
float RateFromSlider(const SliderHelper& slider, float recorded) {
  const float value = slider.GetValue();
  const tempo::Slider* control = slider.Control();
  if (control && std::isfinite(recorded) &&
      Approximately(value, std::clamp(recorded, control->minValue, control->maxValue)))
    return recorded;
  return value;
}

// How much of the reset button shows while it is refused.
constexpr float kDisabledAlpha = 0.45f;

}  // namespace

void SettingWindow::Awake() {
  SetSingleton();
  SetSliderHelper();
}

// Every slider applies and saves at each drag (without waiting for the disk) and at its
// release (durably). The effect and voice sliders then play their test sound, at the volume
// just applied: the release has saved once already, so the test sound's handler does not save
// again.
void SettingWindow::SetSliderHelper() {
  for (SliderHelper* helper : Sliders()) {
    helper->OnChangeValue().Subscribe(
        *this, [this](float) { SetValueAndUpdateVolume(tempo::Durability::Normal); });
    helper->OnPointerUpValue().Subscribe(*this, [this](float) { SetValueAndUpdateVolume(); });
  }
  SeSliderHelper->OnPointerUpValue().Subscribe(*this, [this](float) { PlayTestSound(TestSE); });
  VoiceSliderHelper->OnPointerUpValue().Subscribe(*this,
                                                  [this](float) { PlayTestSound(TestVoice); });
}

// The reset button is judged from the start and at every opening, not only after a slider
// moved: a player whose saved rates are not the defaults can reset them at once.
void SettingWindow::Start() {
  GetValueFromSave();
  slidersFromRecord_ = true;
  SetDefaultButtonInteractable();
  SettingWindowPanel->SetActive(false);
}

// A quit before the window started (a script that quits before the first frame) would write
// the screen file's slider values over the player's settings.
void SettingWindow::OnApplicationQuit() {
  if (slidersFromRecord_) SetValueAndUpdateVolume();
}

bool SettingWindow::IsOpening() const {
  return SettingWindowPanel->activeSelf();
}

void SettingWindow::OpenOrClose() {
  if (IsOpening()) {
    Close();
  } else {
    Open();
  }
}

void SettingWindow::Open() {
  PutOnTop(*this);
  SettingWindowPanel->SetActive(true);
  GetValueFromSave();
  SetDefaultButtonInteractable();
}

void SettingWindow::Close() {
  SetValueAndUpdateVolume();
  SettingWindowPanel->SetActive(false);
}

void SettingWindow::SetValueAndUpdateVolume(tempo::Durability durability) {
  SetValueToSave(durability);
  if (SoundManager* sound = SoundManager::soundManager.Get()) sound->SetVolume();
  SetDefaultButtonInteractable();
}

void SettingWindow::SetDefault() {
  const auto sliders = Sliders();
  for (std::size_t i = 0; i < sliders.size(); ++i) sliders[i]->SetValue(kDefaults[i]);
  SetValueAndUpdateVolume();
}

// A reset that would change nothing is greyed out as well as refused.
void SettingWindow::SetDefaultButtonInteractable() {
  DefaultButton->interactable = !IsDefault();
  if (auto* image = DefaultButton->gameObject().GetComponent<tempo::Image>())
    image->color.a = DefaultButton->interactable ? 1.0f : kDisabledAlpha;
}

void SettingWindow::GetValueFromSave() {
  DataManager::Load(engine());
  SetValueFromRecord();
}

void SettingWindow::SetValueFromRecord() {
  if (!DataManager::data) return;
  const auto sliders = Sliders();
  for (std::size_t i = 0; i < sliders.size(); ++i)
    sliders[i]->SetValue((*DataManager::data).*kFields[i]);
}

bool SettingWindow::IsDefault() const {
  const auto values = SliderValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!Approximately(values[i], kDefaults[i])) return false;
  }
  return true;
}

void SettingWindow::SetValueToSave(tempo::Durability durability) {
  if (!DataManager::data) return;
  const auto sliders = Sliders();
  for (std::size_t i = 0; i < sliders.size(); ++i) {
    float& rate = (*DataManager::data).*kFields[i];
    rate = RateFromSlider(*sliders[i], rate);
  }
  DataManager::Save(engine(), durability);
}

std::array<float, 5> SettingWindow::SliderValues() const {
  std::array<float, 5> values{};
  const auto sliders = Sliders();
  for (std::size_t i = 0; i < sliders.size(); ++i) values[i] = sliders[i]->GetValue();
  return values;
}

bool SettingWindow::DefaultButtonInteractable() const {
  return DefaultButton->interactable;
}

std::array<SliderHelper*, 5> SettingWindow::Sliders() const {
  return {&*BgmSliderHelper, &*SeSliderHelper, &*VoiceSliderHelper, &*SelfSliderHelper,
          &*AutoSliderHelper};
}

void SettingWindow::PlayTestSound(SoundClip clip) {
  if (SoundManager* sound = SoundManager::soundManager.Get()) sound->PlaySound(clip);
}
