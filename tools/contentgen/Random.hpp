#pragma once

#include <cstdint>
#include <string_view>

namespace contentgen {

// A fixed-seed generator (xorshift32): the same seed gives the same pictures and sounds on every
// run, which is what keeps the output byte-identical.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // Seeded from a name (FNV-1a), so each sound gets its own stream.
  static Random FromName(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return Random(h);
  }

  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.f; }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // Uniform in [-1, 1).
  float Signed() { return Unit() * 2.f - 1.f; }

 private:
  std::uint32_t state_;
};

}  // namespace contentgen
