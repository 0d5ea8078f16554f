#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The kind of channel a sound plays on.
enum class SoundStyle : std::int32_t {
  BGM = 0,      // the music channel, looping
  SE = 1,       // a free source of the effect pool, once
  VOICE = 2,    // the voice channel, once
  BGVOICE = 3,  // the background-voice channel, looping
  BGSE = 4,     // the background-effect channel, looping
};

inline constexpr std::array<std::string_view, 5> kSoundStyleNames{"BGM", "SE", "VOICE", "BGVOICE",
                                                                  "BGSE"};

constexpr std::optional<SoundStyle> SoundStyleFromName(std::string_view name) {
  for (std::size_t i = 0; i < kSoundStyleNames.size(); ++i) {
    if (kSoundStyleNames[i] == name) return static_cast<SoundStyle>(i);
  }
  return std::nullopt;
}
