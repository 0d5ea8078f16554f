#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Display.hpp"

namespace tempo {

// The command line of `tempo`.
struct Options {
  bool headless = false;
  std::optional<std::string> script;  // "-" for standard input
  std::optional<std::string> dataDir;
  std::optional<std::string> contentDir;
  std::optional<std::string> startScreen;
  Size display{1920, 1080};
  Size window{1280, 720};
  std::optional<float> frameSeconds;
  bool help = false;
  bool version = false;
};

struct OptionsResult {
  std::optional<Options> options;
  std::string error;  // when options is empty
};

OptionsResult ParseOptions(const std::vector<std::string_view>& args);
std::string_view UsageText();

// "WxH" with both positive.
std::optional<Size> ParseSize(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<long> ParseInt(std::string_view text);

}  // namespace tempo
