#pragma once

#include <cstdint>
#include <string_view>

// What the game is doing now; every per-frame routine of the game consults it before it acts.
enum class GameMode : std::int32_t { Comic = 0, Playing = 1, Finish = 2, Fading = 3 };

constexpr std::string_view GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Comic:
      return "Comic";
    case GameMode::Playing:
      return "Playing";
    case GameMode::Finish:
      return "Finish";
    case GameMode::Fading:
      return "Fading";
  }
  return "?";
}
