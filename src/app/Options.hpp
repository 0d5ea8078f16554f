#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/OffscreenCanvas.hpp"
#include "platform/Display.hpp"
#include "platform/Result.hpp"

namespace tempo {

// The largest window side a run accepts (--window, --display, `resize`): the largest picture a
// headless screenshot draws in memory.
constexpr int kMaxWindowSide = OffscreenCanvas::kMaxSide;
// The longest frame a run accepts (--dt, `dt`). A longer frame is a jump in time, not a frame
// rate, and far longer ones would carry the clock beyond what a dump can write.
constexpr float kMaxFrameSeconds = 60;
// The largest script a run reads, some hundred thousand lines.
constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;

// The command line of `tempo`.
struct Options {
  bool headless = false;
  std::optional<std::string> script;  // "-" for standard input
  std::optional<std::string> record;  // the window's input, written as a script
  std::optional<std::string> dataDir;
  std::optional<std::string> contentDir;
  std::optional<std::string> startScreen;
  Size display{1920, 1080};
  Size window{1280, 720};
  std::optional<float> frameSeconds;
  bool help = false;
  bool version = false;
};

// The options, or what is wrong with the command line.
Result<Options> ParseOptions(const std::vector<std::string_view>& args);
std::string_view UsageText();

// "WxH" with both from 1 to kMaxWindowSide.
std::optional<Size> ParseSize(std::string_view text);
// Finite numbers only.
std::optional<float> ParseFloat(std::string_view text);
// A frame duration: more than 0, at most kMaxFrameSeconds.
std::optional<float> ParseFrameSeconds(std::string_view text);
bool IsWindowSide(long side);
// The rules above as error messages say them.
std::string FrameSecondsRule();
std::string WindowSideRule();
std::optional<long> ParseInt(std::string_view text);

}  // namespace tempo
