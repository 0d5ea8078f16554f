/*
 * Turns the command line into an Options value, or into a message about the first argument that is
 * wrong. Small parsers for numbers, durations and sizes return nothing on bad text, and the option
 * loop words the error. The limits are put into words by their own functions next to the checks,
 * so the messages quote the same constants that the checks use.
 */
#include "app/Options.hpp"

#include <charconv>
#include <cmath>

namespace tempo {

std::string_view UsageText() {
  return "usage: tempo [--headless] [--script FILE] [--record FILE] [--data-dir DIR]\n"
         "             [--content DIR] [--start SCREEN] [--display WxH] [--window WxH]\n"
         "             [--dt SECONDS] [--help] [--version]\n"
         "\n"
         "  --headless       no window, no audio device; every frame lasts the frame duration\n"
         "  --script FILE    run the scenario script in FILE ('-' for standard input)\n"
         "  --record FILE    write the window's input to FILE as a script a headless run replays\n"
         "  --data-dir DIR   the persistent data directory (created if missing)\n"
         "  --content DIR    the content folder to load\n"
         "  --start SCREEN   load SCREEN first instead of the boot screen\n"
         "  --display WxH    the display resolution the headless display reports (1920x1080)\n"
         "  --window WxH     the window size at start (1280x720)\n"
         "  --dt SECONDS     the duration of a headless frame (1/30; above 0, at most 60)\n"
         "\n"
         "The script language, key names, the state dump and the exit statuses are described in\n"
         "docs/automation.md of the game's source.\n";
}

// The whole text must be the number: "1.5s" stops before the "s" and is refused, as are empty text
// and a value out of range. std::from_chars also reads "inf" and "nan", hence the isfinite test.
std::optional<float> ParseFloat(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// As strict as ParseFloat: no leading space or '+', nothing after the digits, and a number too
// large for a long is refused rather than wrapped.
std::optional<long> ParseInt(std::string_view text) {
  long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> ParseFrameSeconds(std::string_view text) {
  auto seconds = ParseFloat(text);
  // NaN would pass both comparisons, since each is false for it; ParseFloat has refused it by
  // then.
  if (!seconds || *seconds <= 0 || *seconds > kMaxFrameSeconds) return std::nullopt;
  return seconds;
}

std::string FrameSecondsRule() {
  return "seconds above 0 and at most " + std::to_string(static_cast<int>(kMaxFrameSeconds));
}

std::string WindowSideRule() {
  return "from 1 to " + std::to_string(kMaxWindowSide);
}

// Takes a long so that a parsed number is checked before it is narrowed to an int.
bool IsWindowSide(long side) {
  return side >= 1 && side <= kMaxWindowSide;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
// the height, which ParseInt refuses.
std::optional<Size> ParseSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = ParseInt(text.substr(0, x));
  auto h = ParseInt(text.substr(x + 1));
  if (!w || !h || !IsWindowSide(*w) || !IsWindowSide(*h)) return std::nullopt;
  return Size{static_cast<int>(*w), static_cast<int>(*h)};
}

namespace {

Failure Fail(std::string message) {
  return Failure{std::move(message)};
}

}  // namespace

// Reads the arguments from left to right. An option given twice keeps its last value, and the
// first error ends the parse, even after a --help.
Result<Options> ParseOptions(const std::vector<std::string_view>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Moves `i` on to the value it returns, so the loop does not read that value as an option. It
    // must run once at most for each option. Whatever follows is taken as the value, even text
    // that starts with "--".
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--script" || arg == "--record" || arg == "--data-dir" ||
               arg == "--content" || arg == "--start" || arg == "--display" || arg == "--window" ||
               arg == "--dt") {
      auto v = value();
      if (!v) return Fail(std::string(arg) + " needs a value");
      if (arg == "--script") options.script = std::string(*v);
      if (arg == "--record") options.record = std::string(*v);
      if (arg == "--data-dir") options.dataDir = std::string(*v);
      if (arg == "--content") options.contentDir = std::string(*v);
      if (arg == "--start") options.startScreen = std::string(*v);
      if (arg == "--display" || arg == "--window") {
        auto size = ParseSize(*v);
        if (!size)
          return Fail(std::string(arg) + " wants WxH, each " + WindowSideRule() + ", got \"" +
                      std::string(*v) + "\"");
        (arg == "--display" ? options.display : options.window) = *size;
      }
      if (arg == "--dt") {
        auto seconds = ParseFrameSeconds(*v);
        if (!seconds) return Fail("--dt wants " + FrameSecondsRule());
        options.frameSeconds = *seconds;
      }
    } else {
      return Fail("unknown option \"" + std::string(arg) + "\"");
    }
  }
  // Checked after the loop because the two options may come in either order.
  if (options.headless && options.record)
    return Fail("--record records the window's input; a headless run has none to record");
  return options;
}

}  // namespace tempo
