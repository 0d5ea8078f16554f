/*
 * Turns script text into checked commands, so that a malformed line is found before anything runs.
 * ParseScript strips the comment from each line and splits it into words; ReadCommand looks the
 * first word up in the table of commands and hands the rest to ReadArguments or ReadPad, or reads
 * path and text itself. These helpers report a problem as a message, and an empty string means
 * success. EncodeText and DecodeText are the two directions of the one-word form that a `text`
 * line carries.
 */
#include "app/Script.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/Options.hpp"
#include "platform/FrameTime.hpp"

namespace tempo {

namespace {

using Kind = ScriptCommand::Kind;

// The argument count of a command whose last argument is the rest of its line.
constexpr int kPathAndText = -1;
// The argument count of `pad`, whose first word says what follows.
constexpr int kPadWords = -2;

constexpr const char* kPadUsage =
    "pad connect, pad disconnect, pad press BUTTON, pad release BUTTON or pad stick X Y";

// A count of 0 or more is matched exactly; the negative markers above send a line down its own
// path in ReadCommand. The usage is quoted in the error for a wrong count.
struct Syntax {
  Kind kind;
  int arguments;
  const char* usage;
};

// Lines are split at '\n' alone, so a file with "\r\n" endings leaves a '\r' on each line; as a
// blank it does not stick to the last word.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

const std::map<std::string_view, Syntax>& Commands() {
  static const std::map<std::string_view, Syntax> commands = {
      {"frames", {Kind::Frames, 1, "frames N"}},
      {"wait", {Kind::Wait, 1, "wait SECONDS"}},
      {"dt", {Kind::Dt, 1, "dt SECONDS"}},
      {"pointer", {Kind::Pointer, 2, "pointer X Y"}},
      {"pixels", {Kind::Pixels, 2, "pixels X Y"}},
      {"move", {Kind::Move, 3, "move DX DY N"}},
      {"down", {Kind::Down, 0, "down"}},
      {"up", {Kind::Up, 0, "up"}},
      {"tap", {Kind::Tap, 2, "tap X Y"}},
      {"click", {Kind::Click, 1, "click PATH"}},
      {"slide", {Kind::Slide, 2, "slide PATH V"}},
      {"type", {Kind::Type, kPathAndText, "type PATH TEXT"}},
      {"text", {Kind::Text, 1, "text TEXT"}},
      {"key", {Kind::Key, 1, "key NAME"}},
      {"resize", {Kind::Resize, 2, "resize W H"}},
      {"fullscreen", {Kind::Fullscreen, 1, "fullscreen on|off"}},
      {"dump", {Kind::Dump, 0, "dump"}},
      {"tree", {Kind::Tree, 0, "tree"}},
      {"screenshot", {Kind::Screenshot, 1, "screenshot FILE"}},
      {"quit", {Kind::Quit, 0, "quit"}},
      {"pad", {Kind::Pad, kPadWords, kPadUsage}},
  };
  return commands;
}

// The words are views into the line, not copies. RestAfter depends on this to find where a word
// stands.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Blanks at the end of the line leave an empty stretch here, which is no word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Given both ends, std::equal also compares the lengths, so a mere beginning of a name does not
// match.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

// Key names in any case: "a" is A, "escape" is Escape.
std::optional<Key> KeyNamed(std::string_view name) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i) {
    const Key key = static_cast<Key>(i);
    if (SameIgnoringCase(KeyName(key), name)) return key;
  }
  return std::nullopt;
}

// Fills the command's arguments; returns what is wrong, or an empty string.
std::string ReadArguments(ScriptCommand& c, const std::vector<std::string_view>& args) {
  // Neither reader checks the index: ReadCommand has matched the argument count with the table
  // before it comes here. On failure the field keeps its default.
  auto number = [&](std::size_t i, float& out) {
    auto v = ParseFloat(args[i]);
    if (v) out = *v;
    return v.has_value();
  };
  auto integer = [&](std::size_t i, long& out) {
    auto v = ParseInt(args[i]);
    if (v) out = *v;
    return v.has_value();
  };
  switch (c.kind) {
    case Kind::Frames:
      if (!integer(0, c.count) || c.count < 0) return "frames wants a count of 0 or more";
      break;
    case Kind::Wait:
      if (!number(0, c.x) || c.x < 0 || c.x > kMaxWaitSeconds) return "wait wants " + WaitRule();
      break;
    case Kind::Dt: {
      auto seconds = ParseFrameSeconds(args[0]);
      if (!seconds) return "dt wants " + FrameSecondsRule();
      c.x = *seconds;
      break;
    }
    case Kind::Pointer:
    case Kind::Pixels:
    case Kind::Tap:
      if (!number(0, c.x) || !number(1, c.y)) return "coordinates must be numbers";
      break;
    case Kind::Move:
      if (!number(0, c.x) || !number(1, c.y)) return "move wants numbers DX DY";
      if (!integer(2, c.count) || c.count < 0) return "move wants a frame count of 0 or more";
      break;
    case Kind::Click:
      c.path = args[0];
      break;
    case Kind::Slide:
      c.path = args[0];
      if (!number(1, c.x)) return "slide wants a number V";
      break;
    case Kind::Text: {
      auto text = DecodeText(args[0]);
      if (!text) return "text wants its bytes as they are or as %XX, two hexadecimal digits";
      c.text = std::move(*text);
      break;
    }
    case Kind::Key: {
      auto key = KeyNamed(args[0]);
      if (!key) return "unknown key \"" + std::string(args[0]) + "\"";
      c.key = *key;
      break;
    }
    case Kind::Resize:
      // The height is read only once the width has parsed. Checking both sides here matters
      // because the runner narrows them from long to int.
      if (!integer(0, c.count) || !integer(1, c.count2) || !IsWindowSide(c.count) ||
          !IsWindowSide(c.count2))
        return "resize wants a width and a height, each " + WindowSideRule();
      break;
    case Kind::Fullscreen:
      if (args[0] != "on" && args[0] != "off") return "fullscreen wants on or off";
      c.count = args[0] == "on";
      break;
    case Kind::Screenshot:
      c.file = std::string(args[0]);
      break;
    // What arrives here takes no arguments, such as `down` or `dump`; `type` and `pad` lines are
    // finished in ReadCommand.
    default:
      break;
  }
  return {};
}

// Empty lines are kept, so that counting the result gives the line numbers of the file: "a\n\nb\n"
// is "a", "" and "b". The final newline adds no further line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    lines.push_back(text.substr(0, newline));
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

// What follows the path on the line, without the blanks around it. `path` views into `line`.
std::string RestAfter(std::string_view line, std::string_view path) {
  // The distance between the two data pointers is the path's place in the line. In "type A/B  x y"
  // the path starts at 5 and is 3 long, so begin is 8; skipping two blanks makes it 10, and the
  // rest is "x y". Blanks within the text stay.
  std::size_t begin = static_cast<std::size_t>(path.data() + path.size() - line.data());
  std::size_t end = line.size();
  while (begin < end && IsBlank(line[begin])) ++begin;
  while (end > begin && IsBlank(line[end - 1])) --end;
  return std::string(line.substr(begin, end - begin));
}

// Pad buttons in any case, as key names: "start" is Start.
std::optional<PadButton> PadButtonNamed(std::string_view name) {
  for (std::size_t i = 0; i < PadState::kButtons; ++i) {
    const auto button = static_cast<PadButton>(i);
    if (SameIgnoringCase(PadButtonName(button), name)) return button;
  }
  return std::nullopt;
}

// The sizes in the table count the action word itself, so `stick` with X and Y is 3.
std::string ReadPad(ScriptCommand& c, const std::vector<std::string_view>& args) {
  using Action = ScriptCommand::PadAction;
  static const std::map<std::string_view, std::pair<Action, std::size_t>> actions = {
      {"connect", {Action::Connect, 1}},
      {"disconnect", {Action::Disconnect, 1}},
      {"press", {Action::Press, 2}},
      {"release", {Action::Release, 2}},
      {"stick", {Action::Stick, 3}}};
  // The test for no words must come first, since a bare `pad` has no args[0].
  const auto found = args.empty() ? actions.end() : actions.find(args[0]);
  if (found == actions.end() || args.size() != found->second.second)
    return std::string("expected ") + kPadUsage;
  c.padAction = found->second.first;
  if (c.padAction == Action::Press || c.padAction == Action::Release) {
    auto button = PadButtonNamed(args[1]);
    if (!button)
      return "unknown pad button \"" + std::string(args[1]) + "\"; the buttons are A, B, Start";
    c.padButton = *button;
  }
  if (c.padAction == Action::Stick) {
    auto x = ParseFloat(args[1]);
    auto y = ParseFloat(args[2]);
    if (!x || !y || *x < -1 || *x > 1 || *y < -1 || *y > 1)
      return "pad stick wants X and Y, each a number from -1 to 1";
    c.x = *x;
    c.y = *y;
  }
  return {};
}

// Needs at least one word, and words that view into this same line, for RestAfter.
std::string ReadCommand(ScriptCommand& command, std::string_view line,
                        const std::vector<std::string_view>& words) {
  auto found = Commands().find(words[0]);
  if (found == Commands().end()) return "unknown command \"" + std::string(words[0]) + "\"";
  const Syntax& syntax = found->second;
  command.kind = syntax.kind;
  const std::vector<std::string_view> args(words.begin() + 1, words.end());
  if (syntax.arguments == kPathAndText) {
    if (args.empty()) return std::string("expected \"") + syntax.usage + "\"";
    command.path = args[0];
    // The text may be empty: the runner then clears the field instead of typing.
    command.text = RestAfter(line, args[0]);
    return {};
  }
  if (syntax.arguments == kPadWords) return ReadPad(command, args);
  if (static_cast<int>(args.size()) != syntax.arguments)
    return std::string("expected \"") + syntax.usage + "\"";
  return ReadArguments(command, args);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte must be unsigned: as a negative char, a byte from 0x80 up would pass for a control
// character. As it is, UTF-8 letters stay unescaped.
bool NeedsEscape(unsigned char c) {
  return c <= ' ' || c == 0x7f || c == '#' || c == '%';
}

std::string Figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// A wait that frames of a set length would make run longer than a wait may.
std::string CheckWaitFrames(const ScriptCommand& wait, float frameSeconds) {
  // The count stays a double, since it can be far above the limit: 3600 s at frames of 0.000001 s
  // is about 3.6e+09 frames, against the 1000000 allowed.
  const double frames = WaitFrames(wait.x, frameSeconds);
  if (frames <= static_cast<double>(kMaxWaitFrames)) return {};
  return "wait " + Figure(wait.x) + " at frames of " + Figure(frameSeconds) + " s would run " +
         Figure(frames) + " frames; wait wants " + WaitRule();
}

}  // namespace

// Predicts the loop of ScriptRunner::Wait, which stops as soon as the time waited is within the
// slack of the goal; the two must use the same slack. With a slack shorter than a frame, 1 s at
// frames of 0.25 s gives 4. A wait of 0 gives 0 rather than a negative count. The frame length
// must be above 0.
double WaitFrames(double seconds, float frameSeconds) {
  return std::max(0.0, std::ceil((seconds - kFrameTimeSlack) / frameSeconds));
}

std::string WaitRule() {
  return "seconds from 0 to " + Figure(kMaxWaitSeconds) + " that run at most " +
         std::to_string(kMaxWaitFrames) + " frames";
}

// "a b%" becomes "a%20b%25". An empty text gives an empty word, which a `text` line cannot carry,
// as it wants one argument.
std::string EncodeText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string word;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (!NeedsEscape(byte)) {
      word += c;
      continue;
    }
    word += '%';
    word += kHex[byte >> 4];
    word += kHex[byte & 0xf];
  }
  return word;
}

std::optional<std::string> DecodeText(std::string_view word) {
  std::string text;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      text += word[i];
      continue;
    }
    // Both digits must lie within the word: "%41" passes and gives 4 * 16 + 1 = 65, "A", while
    // "%4" is refused.
    if (i + 2 >= word.size()) return std::nullopt;
    const int high = HexDigit(word[i + 1]);
    const int low = HexDigit(word[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    text += static_cast<char>(high * 16 + low);
    // Steps over the two digits; the loop itself steps over the '%'.
    i += 2;
  }
  return text;
}

// The commands own their strings, so the result may outlive the text. The frame length is a
// running value, kept up to date as the lines are read.
ParsedScript ParseScript(std::string_view text, std::optional<float> frameSeconds) {
  ParsedScript parsed;
  int lineNumber = 0;
  for (std::string_view line : Lines(text)) {
    ++lineNumber;
    // The cut comes before the command is known, so a '#' ends the text of a `type` line too. That
    // is why EncodeText escapes it.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = Words(line);
    if (words.empty()) continue;
    ScriptCommand command;
    command.kind = Kind::Quit;
    command.line = lineNumber;
    std::string problem = ReadCommand(command, line, words);
    if (problem.empty() && frameSeconds) {
      // Lines run in the order they are read, so a wait is measured by the nearest `dt` above it,
      // or by the starting length if there is none.
      if (command.kind == Kind::Dt) frameSeconds = command.x;
      if (command.kind == Kind::Wait) problem = CheckWaitFrames(command, *frameSeconds);
    }
    if (!problem.empty()) {
      // One bad line voids the whole script, so the good lines before it do not run either.
      parsed.commands.clear();
      parsed.error = ScriptError{lineNumber, problem};
      return parsed;
    }
    parsed.commands.push_back(command);
  }
  return parsed;
}

}  // namespace tempo
