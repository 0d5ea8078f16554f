#pragma once

#include "game/persistence/SaveData.hpp"

// The player's three volume rates, fractions from 0 to 1 (bgmVolumeRate, seVolumeRate,
// voiceVolumeRate of the settings record, and its defaults). Every volume the sound manager sets
// is its base volume times one of these.
struct VolumeRates {
  float bgmVolumeRate = kDefaultVolumeRate;
  float seVolumeRate = kDefaultVolumeRate;
  float voiceVolumeRate = kDefaultVolumeRate;
};

// The rates of the settings record at this moment, each within 0..1 (the record may hold more),
// or the defaults before the store is read.
// The sound manager reads them here, and only here, every time it sets or fades a volume.
VolumeRates CurrentVolumeRates();
