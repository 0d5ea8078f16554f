#pragma once

#include <cstdint>

#include "game/persistence/SaveData.hpp"

// The records that the save loop writes one after the other: record n, so that a file read back
// tells which save it came from. Neighbours differ in every field they can and in length, so a
// file made of parts of two is never one of them.
inline SaveData KillRecord(std::int32_t n) {
  SaveData record;
  const bool odd = n % 2 != 0;
  record.selectLang = odd ? "C2" : "J";
  record.isViewManual = odd;
  record.bgmVolumeRate = odd ? 0.3f : 0.9f;
  record.seVolumeRate = static_cast<float>(n % 11) / 10.0f;
  record.selfGainRate = odd ? 1.0f : 0.1f;
  record.bootCount = n;
  record.scene1FinishCount = odd ? n * 1000 : n;
  return record;
}
