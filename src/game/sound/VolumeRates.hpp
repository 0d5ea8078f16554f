#pragma once

// The player's three volume rates, fractions from 0 to 1, as the settings record keeps them
// (bgmVolumeRate, seVolumeRate, voiceVolumeRate; 0.8 by default). Every volume the sound
// manager sets is its base volume times one of these.
struct VolumeRates {
  float bgmVolumeRate = 0.8f;
  float seVolumeRate = 0.8f;
  float voiceVolumeRate = 0.8f;
};

// The rates at this moment. The sound manager reads them here, and only here, every time it
// sets or fades a volume, so that it always follows the settings record of the moment.
VolumeRates CurrentVolumeRates();

// The settings record is not part of the game yet, so the rates are kept here meanwhile: what
// the settings would write, and what a new process starts with.
void SetVolumeRates(const VolumeRates& rates);
void ResetVolumeRates();
