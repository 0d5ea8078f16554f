#include "game/sound/VolumeRates.hpp"

namespace {
VolumeRates rates;
}  // namespace

VolumeRates CurrentVolumeRates() {
  return rates;
}

void SetVolumeRates(const VolumeRates& newRates) {
  rates = newRates;
}

void ResetVolumeRates() {
  rates = VolumeRates{};
}
