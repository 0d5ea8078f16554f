#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The identifiers under which callers ask for a sound. Which clip and which kind of channel each
// one has is the sound list's business (SoundDataList).
enum class SoundClip : std::int32_t {
  SoSweet = 0,
  TwinsSwing = 1,
  Vm001_049 = 2,
  Vm001_050 = 3,
  Vm001_051 = 4,
  Vm001_052 = 5,
  Vm001_053 = 6,
  Vm001_054 = 7,
  Vm001_060 = 8,
  Vm001_002 = 9,
  Vm001_012 = 10,
  Vm001_014 = 11,
  Vm001_015 = 12,
  Vm001_018 = 13,
  Vm001_024 = 14,
  Vm001_030 = 15,
  Vm001_031 = 16,
  Vm001_033 = 17,
  Vm001_043 = 18,
  Vm001_046 = 19,
  Vm001_048 = 20,
  LoopA_Slow = 21,
  LoopA_Fast = 22,
  LoopB_Slow = 23,
  LoopB_Fast = 24,
  Effect_C = 25,
  Effect_A = 26,
  Effect_F = 27,
  System = 28,
  Vm001_001_re = 29,
  position_a = 30,
  position_b = 31,
  effect_in = 32,
  finish_a = 33,
  finish_b = 34,
  effect_out = 35,
};

// By value: kSoundClipNames[value] is the identifier's name.
inline constexpr std::array<std::string_view, 36> kSoundClipNames{
    "SoSweet",    "TwinsSwing", "Vm001_049", "Vm001_050",  "Vm001_051",  "Vm001_052",
    "Vm001_053",  "Vm001_054",  "Vm001_060", "Vm001_002",  "Vm001_012",  "Vm001_014",
    "Vm001_015",  "Vm001_018",  "Vm001_024", "Vm001_030",  "Vm001_031",  "Vm001_033",
    "Vm001_043",  "Vm001_046",  "Vm001_048", "LoopA_Slow", "LoopA_Fast", "LoopB_Slow",
    "LoopB_Fast", "Effect_C",   "Effect_A",  "Effect_F",   "System",     "Vm001_001_re",
    "position_a", "position_b", "effect_in", "finish_a",   "finish_b",   "effect_out"};

// The identifier's name; empty for a number that names no identifier.
constexpr std::string_view SoundClipName(SoundClip clip) {
  const auto value = static_cast<std::int32_t>(clip);
  if (value < 0 || value >= static_cast<std::int32_t>(kSoundClipNames.size())) return {};
  return kSoundClipNames[static_cast<std::size_t>(value)];
}

// The name, or the number itself when it names no identifier, as the log writes it.
inline std::string SoundClipText(SoundClip clip) {
  const std::string_view name = SoundClipName(clip);
  return name.empty() ? std::to_string(static_cast<std::int32_t>(clip)) : std::string(name);
}

constexpr std::optional<SoundClip> SoundClipFromName(std::string_view name) {
  for (std::size_t i = 0; i < kSoundClipNames.size(); ++i) {
    if (kSoundClipNames[i] == name) return static_cast<SoundClip>(i);
  }
  return std::nullopt;
}
