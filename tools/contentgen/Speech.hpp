#pragma once

// A small formant speaker: romanised Japanese in, a voice-like phrase out. A glottal pulse train
// with a pitch contour goes through three resonators that glide from vowel to vowel; consonants
// are closures, bursts and hisses of shaped noise. It does not say words clearly, but each line
// has the rhythm, melody and vowels of its text and the pitch of its speaker.

#include <string_view>

#include "Synth.hpp"

namespace contentgen {

struct Voice {
  float pitch;         // Hz at the start of a phrase
  float formantScale;  // shorter vocal tracts have higher formants
  float breath;        // aspiration noise mixed into the voice, 0..1
  float rate;          // 1 = a brisk speaking pace
};

inline constexpr Voice kMirelVoice{300, 1.16f, 0.08f, 1.05f};
inline constexpr Voice kSabraVoice{235, 1.08f, 0.14f, 0.95f};
inline constexpr Voice kTobinVoice{165, 0.98f, 0.1f, 1.0f};

// Speaks `romaji`: syllables of Japanese written in Latin letters; spaces separate words,
// "," and "." pause, "!" lifts the end of a phrase, "?" raises it, "..." lets it fall, and "-"
// lengthens the vowel before it. The melody's small variations come from `random`.
Samples Speak(const Voice& voice, std::string_view romaji, Random random);

}  // namespace contentgen
