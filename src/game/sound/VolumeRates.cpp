#include "game/sound/VolumeRates.hpp"

#include "game/persistence/DataManager.hpp"

VolumeRates CurrentVolumeRates() {
  if (!DataManager::data) return VolumeRates{};
  const SaveData& data = *DataManager::data;
  return {data.bgmVolumeRate, data.seVolumeRate, data.voiceVolumeRate};
}
