#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Json.hpp"

// The settings' defaults: of the three volume rates, and of the two gain rates.
inline constexpr float kDefaultVolumeRate = 0.8f;
inline constexpr float kDefaultGainRate = 0.5f;

// The settings record: everything the game remembers between runs. The declaration order is
// the order of the keys in the settings file.
class SaveData {
 public:
  std::string selectLang = "None";
  bool isViewManual = false;
  float bgmVolumeRate = kDefaultVolumeRate;
  float seVolumeRate = kDefaultVolumeRate;
  float voiceVolumeRate = kDefaultVolumeRate;
  float selfGainRate = kDefaultGainRate;
  float autoGainRate = kDefaultGainRate;
  std::int32_t bootCount = 0;
  std::int32_t scene1FinishCount = 0;
  std::int32_t scene2FinishCount = 0;
  std::int32_t scene3FinishCount = 0;

  bool operator==(const SaveData&) const = default;

  // A JSON object with the eleven fields, named as they are, in declaration order.
  tempo::Json ToJson() const;
  // The record from a JSON object. A field whose key is missing or whose value has another type
  // keeps its default, and `problems` gets a line naming it; keys that are not fields are
  // ignored. Rates are kept as written, beyond 0..1 too; only a value that would break the game
  // (not finite, or a gain rate below -0.5, which drains the energy) takes its default so.
  static SaveData FromJson(const tempo::Json& object, std::vector<std::string>& problems);
};
