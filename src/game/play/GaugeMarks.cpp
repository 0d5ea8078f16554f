/*
 * Turns the energy thresholds of the dancer on stage into positions along the gauge, and does so
 * again only when the dancer changes.
 */
#include "game/play/GaugeMarks.hpp"

#include <algorithm>
#include <string>

#include "game/play/CharacterBase.hpp"
#include "game/play/PlayManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Slider.hpp"

void GaugeMarks::Update() {
  const PlayManager* manager = PlayManager::playManager.Get();
  const CharacterBase* dancer = manager ? manager->NowCharacter() : nullptr;
  // placed_ is needed for the first frame: with no dancer yet, null would equal the empty handle
  // and the marks would not be switched off.
  if (placed_ && dancer == placedFor_.Get()) return;
  Place(dancer);
}

void GaugeMarks::Place(const CharacterBase* dancer) {
  placed_ = true;
  placedFor_ = tempo::HandleTo(dancer);
  const std::vector<float> thresholds = dancer ? dancer->EnergyThresholds() : std::vector<float>{};
  const tempo::Slider* gauge = gameObject().GetComponent<tempo::Slider>();
  const float low = gauge ? gauge->minValue : 0, high = gauge ? gauge->maxValue : 1;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    tempo::RectTransform& mark = *marks[i];
    const bool used = i < thresholds.size() && high > low;
    // The threshold as a share of the slider's range: with 0 to 1000, 250 gives 0.25. The test
    // high > low above prevents a division by zero.
    if (used) mark.anchor.x = std::clamp((thresholds[i] - low) / (high - low), 0.f, 1.f);
    if (mark.gameObject().activeSelf() != used) mark.gameObject().SetActive(used);
  }
  // Place runs again for each new dancer; the flag keeps this error to one entry.
  if (thresholds.size() > marks.size() && !toldTooFew_) {
    toldTooFew_ = true;
    engine().log().Error("GaugeMarks on \"" + gameObject().name() + "\" has " +
                         std::to_string(marks.size()) + " marks; the dancer has " +
                         std::to_string(thresholds.size()) + " thresholds");
  }
}
