#pragma once

// Sound building blocks: mono float buffers at one sample rate, instruments that render one note
// each, filters, and the WAV writer. Loops are made by mixing with wrap-around, so that whatever
// rings past the end of a loop continues at its start and the loop has no seam.

#include <cmath>
#include <filesystem>
#include <vector>

#include "Random.hpp"

namespace contentgen {

inline constexpr int kSampleRate = 22050;
inline constexpr float kPi = 3.14159265358979f;
using Samples = std::vector<float>;

inline long ToSamples(float seconds) {
  return std::lround(seconds * kSampleRate);
}
inline float MidiToHz(float note) {
  return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

// Adds `part` into `into` from sample `at` on. With `wrap`, what runs past the end continues at
// the start; without, `into` grows to hold it.
void MixInto(Samples& into, const Samples& part, long at, float gain = 1.f, bool wrap = false);
// Scales the whole buffer so that its largest magnitude is `peak`.
void Normalise(Samples& samples, float peak);
float Peak(const Samples& samples);
float Rms(const Samples& samples);
// How loud the sound is where it sounds: the RMS over blocks of 400 ms (or the whole of a shorter
// sound), leaving out the blocks more than 20 dB below the loudest one (pauses, tails), as a
// level (1 is a full-scale square wave).
// Plain RMS, without a hearing curve: enough to match sounds of one kind with each other.
float ActiveLoudness(const Samples& samples);
// Scales the sound to `loudness` (as ActiveLoudness measures it) and holds its peaks at or below
// `ceiling` with a look-ahead limiter instead of letting them clip. A loop is limited as a loop,
// so that its ends still join.
void NormaliseLoudness(Samples& samples, float loudness, float ceiling, bool loop);
// 16-bit PCM mono WAV.
bool SaveWav(const std::filesystem::path& file, const Samples& samples);

// A biquad section (the audio cookbook's low-pass, high-pass and band-pass).
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.707f);
  static Biquad HighPass(float hz, float q = 0.707f);
  static Biquad BandPass(float hz, float q);
  float operator()(float x);
  // Retunes to `other`'s response while keeping this filter's state, for sweeps without clicks.
  void TakeCoefficients(const Biquad& other);

 private:
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// The two-pole resonator of formant synthesis, retuned sample by sample as the formant glides.
class Resonator {
 public:
  void Tune(float hz, float bandwidth);
  float operator()(float x);

 private:
  float a = 1, b = 0, c = 0, y1 = 0, y2 = 0;
};

// Amplitude at `t` seconds of a note that is held for `hold` seconds: linear attack, exponential
// decay towards `sustain`, exponential release after the hold.
float Envelope(float t, float attack, float decay, float sustain, float hold, float release);

// --- instruments: one note each, starting at sample 0.
Samples PluckBass(float hz, float seconds, Random& random);
Samples SineBass(float hz, float seconds);
Samples ElectricPiano(float hz, float seconds, float brightness = 1.f);
Samples Vibes(float hz, float seconds);
Samples Bell(float hz, float seconds);
Samples Brass(float hz, float seconds);
Samples Kick(float gain = 1.f);
Samples Snare(Random& random, float brush = 0.f);
Samples HiHat(Random& random, float seconds = 0.05f);
Samples Ride(Random& random);
Samples Clap(Random& random);
Samples Shaker(Random& random, float seconds, float accent);
Samples WoodBlock(float hz);
Samples Cowbell();
Samples Tap(Random& random, float bright);
Samples Snap(Random& random);
// Band-passed noise whose centre sweeps from `fromHz` to `toHz`.
Samples Whoosh(Random& random, float seconds, float fromHz, float toHz);
// A sine that glides from `fromHz` to `toHz` with a fast decay.
Samples Chirp(float fromHz, float toHz, float seconds, float decay);

}  // namespace contentgen
