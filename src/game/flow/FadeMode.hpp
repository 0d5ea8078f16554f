#pragma once

#include <cstdint>

// The colour of a screen fade. Every value but black fades with white.
enum class FadeMode : std::int32_t { black = 0, white = 1 };
