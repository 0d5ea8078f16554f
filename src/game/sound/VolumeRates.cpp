#include "game/sound/VolumeRates.hpp"

#include <algorithm>
#include <cmath>

#include "game/persistence/DataManager.hpp"

namespace {

// The record keeps a rate as the player or a tester wrote it (a volume of 1.2, say); the mixer
// gets it within 0..1, so that no channel plays louder than its full base volume.
float Playable(float rate, float fallback) {
  return std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) : fallback;
}

}  // namespace

VolumeRates CurrentVolumeRates() {
  if (!DataManager::data) return VolumeRates{};
  const SaveData& data = *DataManager::data;
  const VolumeRates defaults;
  return {Playable(data.bgmVolumeRate, defaults.bgmVolumeRate),
          Playable(data.seVolumeRate, defaults.seVolumeRate),
          Playable(data.voiceVolumeRate, defaults.voiceVolumeRate)};
}
