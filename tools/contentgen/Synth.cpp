#include "Synth.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace contentgen {

void MixInto(Samples& into, const Samples& part, long at, float gain, bool wrap) {
  if (!wrap && static_cast<long>(into.size()) < at + static_cast<long>(part.size()))
    into.resize(at + part.size(), 0.f);
  const long n = static_cast<long>(into.size());
  for (std::size_t i = 0; i < part.size(); ++i) {
    long j = at + static_cast<long>(i);
    if (wrap) j = ((j % n) + n) % n;
    into[j] += part[i] * gain;
  }
}

float Peak(const Samples& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

float Rms(const Samples& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / samples.size()));
}

float ActiveLoudness(const Samples& samples) {
  // 400 ms blocks every 100 ms: long enough to hold a few beats of a sparse tap loop, so that
  // where the blocks fall does not change the figure.
  const std::size_t block = std::min(samples.size(), static_cast<std::size_t>(ToSamples(0.4f)));
  const std::size_t hop = static_cast<std::size_t>(ToSamples(0.1f));
  std::vector<double> energies;
  for (std::size_t at = 0; at + block <= samples.size(); at += hop) {
    double sum = 0;
    for (std::size_t i = at; i < at + block; ++i)
      sum += static_cast<double>(samples[i]) * samples[i];
    energies.push_back(sum / static_cast<double>(block));
  }
  if (energies.empty()) return 0;
  const double gate = *std::max_element(energies.begin(), energies.end()) * 0.01;  // -20 dB
  double sum = 0;
  int kept = 0;
  for (double e : energies)
    if (e >= gate) sum += e, ++kept;
  return static_cast<float>(std::sqrt(sum / kept));
}

namespace {

// The limiter's gain, sample by sample: it falls in a straight line over the look-ahead to what
// each coming peak needs, and recovers with a release of 80 ms.
std::vector<float> LimiterGain(const Samples& x, float ceiling) {
  const long n = static_cast<long>(x.size()), ahead = ToSamples(0.005f);
  const float release = 1 - std::exp(-1.f / (0.08f * kSampleRate));
  std::vector<float> need(n);
  for (long i = 0; i < n; ++i) need[i] = std::abs(x[i]) > ceiling ? ceiling / std::abs(x[i]) : 1.f;
  std::vector<float> gain(n);
  float last = 1;
  for (long i = 0; i < n; ++i) {
    float g = last + release * (1 - last);
    for (long k = 0; k <= ahead && i + k < n; ++k)
      if (need[i + k] < 1)
        g = std::min(g, 1 - (1 - need[i + k]) * (1 - static_cast<float>(k) / (ahead + 1)));
    gain[i] = last = g;
  }
  return gain;
}

void Limit(Samples& samples, float ceiling, bool loop) {
  if (samples.empty()) return;
  // A loop runs three times through the limiter and keeps the middle round, whose gain has
  // the loop's own end before it and its own start after it.
  Samples run = samples;
  if (loop) {
    run.insert(run.end(), samples.begin(), samples.end());
    run.insert(run.end(), samples.begin(), samples.end());
  }
  const std::vector<float> gain = LimiterGain(run, ceiling);
  const std::size_t from = loop ? samples.size() : 0;
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = run[from + i] * gain[from + i];
}

}  // namespace

void NormaliseLoudness(Samples& samples, float loudness, float ceiling, bool loop) {
  const float start = ActiveLoudness(samples);
  if (start <= 0) return;
  // The limiter takes a little loudness away, so the gain is corrected a few times.
  float gain = loudness / start;
  Samples out;
  for (int round = 0; round < 10; ++round) {
    out = samples;
    for (float& s : out) s *= gain;
    Limit(out, ceiling, loop);
    gain *= loudness / ActiveLoudness(out);
  }
  samples = std::move(out);
}

void Normalise(Samples& samples, float peak) {
  const float current = Peak(samples);
  if (current <= 0) return;
  for (float& s : samples) s *= peak / current;
}

namespace {
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

bool SaveWav(const std::filesystem::path& file, const Samples& samples) {
  std::ofstream out(file, std::ios::binary);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);  // size of the format chunk
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // mono
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);                // bytes per frame
  PutLittleEndian(out, 16, 2);               // bits per sample
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (float s : samples) {
    const long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
    PutLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xffff, 2);
  }
  return static_cast<bool>(out);
}

// --- filters

Biquad Biquad::LowPass(float hz, float q) {
  Biquad f;
  if (hz <= 0) return f;
  const float w = 2 * kPi * std::min(hz, kSampleRate * 0.45f) / kSampleRate;
  const float cw = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  f.b0 = (1 - cw) / 2 / a0, f.b1 = (1 - cw) / a0, f.b2 = (1 - cw) / 2 / a0;
  f.a1 = -2 * cw / a0, f.a2 = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::HighPass(float hz, float q) {
  Biquad f;
  const float w = 2 * kPi * std::min(hz, kSampleRate * 0.45f) / kSampleRate;
  const float cw = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  f.b0 = (1 + cw) / 2 / a0, f.b1 = -(1 + cw) / a0, f.b2 = (1 + cw) / 2 / a0;
  f.a1 = -2 * cw / a0, f.a2 = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(float hz, float q) {
  Biquad f;
  const float w = 2 * kPi * std::min(hz, kSampleRate * 0.45f) / kSampleRate;
  const float cw = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  f.b0 = alpha / a0, f.b1 = 0, f.b2 = -alpha / a0;
  f.a1 = -2 * cw / a0, f.a2 = (1 - alpha) / a0;
  return f;
}

void Biquad::TakeCoefficients(const Biquad& other) {
  b0 = other.b0, b1 = other.b1, b2 = other.b2, a1 = other.a1, a2 = other.a2;
}

float Biquad::operator()(float x) {
  const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1, x1 = x, y2 = y1, y1 = y;
  return y;
}

void Resonator::Tune(float hz, float bandwidth) {
  const float t = 1.f / kSampleRate;
  c = -std::exp(-2 * kPi * bandwidth * t);
  b = 2 * std::exp(-kPi * bandwidth * t) * std::cos(2 * kPi * hz * t);
  a = 1 - b - c;
}

float Resonator::operator()(float x) {
  const float y = a * x + b * y1 + c * y2;
  y2 = y1, y1 = y;
  return y;
}

float Envelope(float t, float attack, float decay, float sustain, float hold, float release) {
  if (t < 0) return 0;
  float level;
  if (t < attack)
    level = t / attack;
  else
    level = sustain + (1 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-4f));
  if (t > hold) level *= std::exp(-(t - hold) / std::max(release, 1e-4f));
  return level;
}

// --- instruments

namespace {
Samples Render(float seconds, auto sample) {
  Samples out(static_cast<std::size_t>(ToSamples(seconds)));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = sample(static_cast<float>(i) / kSampleRate);
  return out;
}
float Sine(float hz, float t) {
  return std::sin(2 * kPi * hz * t);
}
}  // namespace

Samples PluckBass(float hz, float seconds, Random& random) {
  // Karplus-Strong: a burst of noise circulating in a delay line that loses its highs.
  const int period = std::max(2, static_cast<int>(std::lround(kSampleRate / hz)));
  std::vector<float> line(period);
  for (float& s : line) s = random.Signed() * 0.5f;
  Biquad soften = Biquad::LowPass(900);
  Samples out(static_cast<std::size_t>(ToSamples(seconds + 0.3f)));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t k = i % period, next = (i + 1) % period;
    const float s = line[k];
    line[k] = 0.5f * (s + line[next]) * 0.996f;
    const float t = static_cast<float>(i) / kSampleRate;
    out[i] = soften(s) * Envelope(t, 0.004f, 10, 1, seconds, 0.08f) +
             0.35f * Sine(hz, t) * Envelope(t, 0.01f, 0.25f, 0.2f, seconds, 0.08f);
  }
  return out;
}

Samples SineBass(float hz, float seconds) {
  return Render(seconds + 0.3f, [&](float t) {
    return (Sine(hz, t) + 0.25f * Sine(2 * hz, t)) * Envelope(t, 0.02f, 0.4f, 0.6f, seconds, 0.1f);
  });
}

Samples ElectricPiano(float hz, float seconds, float brightness) {
  // Two-operator FM: the modulator's depth decays, so the tone starts bright and mellows.
  return Render(seconds + 0.6f, [&](float t) {
    const float index = brightness * 1.8f * std::exp(-t * 4);
    const float mod = index * Sine(hz, t);
    const float tone =
        std::sin(2 * kPi * hz * t + mod) + 0.3f * std::sin(2 * kPi * 2 * hz * t + mod * 0.5f);
    return tone * Envelope(t, 0.004f, 0.7f, 0.25f, seconds, 0.2f);
  });
}

Samples Vibes(float hz, float seconds) {
  return Render(seconds + 0.8f, [&](float t) {
    const float tremolo = 1 - 0.25f * (0.5f + 0.5f * Sine(5.5f, t));
    const float tone = Sine(hz, t) + 0.25f * Sine(4 * hz, t) * std::exp(-t * 8) +
                       0.08f * Sine(10 * hz, t) * std::exp(-t * 20);
    return tone * tremolo * Envelope(t, 0.003f, 0.9f, 0.2f, seconds, 0.35f);
  });
}

Samples Bell(float hz, float seconds) {
  // Inharmonic partials, the higher ones dying first.
  const float partials[4][3] = {
      {1, 1, 1.2f}, {2.76f, 0.5f, 2.5f}, {5.4f, 0.25f, 4.f}, {8.93f, 0.12f, 7.f}};
  return Render(seconds, [&](float t) {
    float s = 0;
    for (const auto& p : partials)
      s += p[1] * Sine(hz * p[0], t) * std::exp(-t * p[2] / seconds * 2);
    return s * std::min(1.f, t / 0.002f);
  });
}

Samples Brass(float hz, float seconds) {
  return Render(seconds + 0.2f, [&](float t) {
    const float open = std::min(1.f, t / 0.06f);  // the tone brightens as the note speaks
    float s = 0;
    for (int k = 1; k <= 10; ++k)
      s +=
          Sine(hz * k, t) / k * std::pow(open, static_cast<float>(k) * 0.5f) * (k > 6 ? 0.5f : 1.f);
    const float vibrato = 1 + 0.01f * Sine(5, t) * std::min(1.f, t / 0.3f);
    return s * vibrato * Envelope(t, 0.03f, 0.3f, 0.7f, seconds, 0.08f);
  });
}

Samples Kick(float gain) {
  float phase = 0;
  return Render(0.35f, [&](float t) {
    const float hz = 45 + 90 * std::exp(-t * 30);
    phase += 2 * kPi * hz / kSampleRate;
    return gain * (std::sin(phase) * std::exp(-t * 9) + 0.3f * std::exp(-t * 400));
  });
}

Samples Snare(Random& random, float brush) {
  Biquad band = Biquad::BandPass(brush > 0 ? 3000.f : 1800.f, 0.7f);
  const float decay = brush > 0 ? 10.f : 18.f;
  return Render(brush > 0 ? 0.3f : 0.22f, [&](float t) {
    const float noise = band(random.Signed()) * std::exp(-t * decay);
    const float body = (1 - brush) * 0.5f * Sine(190, t) * std::exp(-t * 30);
    return noise * (brush > 0 ? 0.6f : 1.f) + body;
  });
}

Samples HiHat(Random& random, float seconds) {
  Biquad high = Biquad::HighPass(7000);
  return Render(seconds + 0.03f,
                [&](float t) { return high(random.Signed()) * std::exp(-t * 4 / seconds); });
}

Samples Ride(Random& random) {
  Biquad high = Biquad::HighPass(5000);
  return Render(0.6f, [&](float t) {
    const float metal = 0.3f * (Sine(3150, t) + Sine(4480, t) + 0.6f * Sine(5730, t));
    return (0.5f * high(random.Signed()) + metal * 0.4f) * std::exp(-t * 6) *
           std::min(1.f, t / 0.001f);
  });
}

Samples Clap(Random& random) {
  Biquad band = Biquad::BandPass(1400, 1.2f);
  return Render(0.25f, [&](float t) {
    // Three quick bursts, then the room.
    float env = 0;
    for (float start : {0.f, 0.011f, 0.022f})
      env += (t >= start && t < start + 0.01f) ? std::exp(-(t - start) * 300) : 0;
    env += t > 0.03f ? 0.6f * std::exp(-(t - 0.03f) * 18) : 0;
    return band(random.Signed()) * env * 2.5f;
  });
}

Samples Shaker(Random& random, float seconds, float accent) {
  Biquad band = Biquad::BandPass(6500, 1.5f);
  return Render(seconds, [&](float t) {
    const float env = std::min(1.f, t / (seconds * 0.4f)) * std::exp(-t * 3 / seconds);
    return band(random.Signed()) * env * accent * 2.f;
  });
}

Samples WoodBlock(float hz) {
  return Render(0.12f, [&](float t) {
    return (Sine(hz, t) + 0.4f * Sine(hz * 2.3f, t)) * std::exp(-t * 45) *
           std::min(1.f, t / 0.0008f);
  });
}

Samples Cowbell() {
  Biquad band = Biquad::BandPass(700, 2.f);
  return Render(0.35f, [&](float t) {
    const float square = (Sine(540, t) > 0 ? 1.f : -1.f) + (Sine(800, t) > 0 ? 1.f : -1.f);
    return band(square) * 1.5f * std::exp(-t * 12);
  });
}

Samples Tap(Random& random, float bright) {
  Biquad band = Biquad::BandPass(1800 + 1500 * bright, 2.5f);
  return Render(0.09f, [&](float t) {
    return (band(random.Signed()) * 2.2f + 0.5f * Sine(420 + 300 * bright, t)) * std::exp(-t * 70);
  });
}

Samples Snap(Random& random) {
  Biquad band = Biquad::BandPass(2600, 3.f);
  return Render(0.12f, [&](float t) {
    return band(random.Signed()) * 3.f * std::exp(-t * 60) * std::min(1.f, t / 0.0015f);
  });
}

Samples Whoosh(Random& random, float seconds, float fromHz, float toHz) {
  Samples out(static_cast<std::size_t>(ToSamples(seconds)));
  Biquad band = Biquad::BandPass(fromHz, 2.f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float u = static_cast<float>(i) / out.size();
    if (i % 64 == 0) {  // retune in small steps, keeping the filter's state
      band.TakeCoefficients(Biquad::BandPass(fromHz * std::pow(toHz / fromHz, u), 2.f));
    }
    out[i] = band(random.Signed()) * std::sin(kPi * u) * 2.f;
  }
  return out;
}

Samples Chirp(float fromHz, float toHz, float seconds, float decay) {
  float phase = 0;
  return Render(seconds, [&](float t) {
    const float hz = fromHz * std::pow(toHz / fromHz, t / seconds);
    phase += 2 * kPi * hz / kSampleRate;
    return std::sin(phase) * std::exp(-t * decay) * std::min(1.f, t / 0.002f);
  });
}

}  // namespace contentgen
