#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.hpp"

namespace tempo {

// One line of a scenario script, checked and with its arguments parsed.
struct ScriptCommand {
  enum class Kind {
    // clang-format off
    Frames, Wait, Dt, Pointer, Pixels, Move, Down, Up, Tap, Click, Slide, Type, Text, Key,
    Resize, Fullscreen, Dump, Tree, Screenshot, Quit, Pad
    // clang-format on
  };
  // What a `pad` line does.
  enum class PadAction { Connect, Disconnect, Press, Release, Stick };
  Kind kind = Kind::Quit;
  int line = 0;
  float x = 0;  // wait and dt seconds; pointer, pixels, move and tap coordinates; slide value
  float y = 0;
  long count = 0;   // frames and move frame counts; resize width; fullscreen: 1 on, 0 off
  long count2 = 0;  // resize height
  Key key = Key::A;
  PadAction padAction = PadAction::Connect;
  PadButton padButton = PadButton::A;  // pad press and release; the stick's axes are x and y
  std::string path;                    // click, slide and type: the object, as names joined by '/'
  std::string text;                    // type: the rest of the line; text: the typed text, decoded
  std::string file;                    // screenshot
};

struct ScriptError {
  int line;
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  // the first malformed line; commands is then empty
};

// The most a `wait` may ask: seconds of frame time, and frames to run for them.
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr long kMaxWaitFrames = 1'000'000;

// `frameSeconds` is how long a frame lasts until a `dt` line changes it, when frames have a set
// length (a headless run): a wait that would run more frames than a wait may is then refused
// here. With frames of real time, the runner refuses it once it has run that many.
ParsedScript ParseScript(std::string_view text, std::optional<float> frameSeconds = std::nullopt);

// How many frames of that length a wait of that many seconds runs.
double WaitFrames(double seconds, float frameSeconds);
// What a wait may ask, for the error messages.
std::string WaitRule();

// Typed text as one word of a script line: every byte that a line could not hold as it is
// (blanks, control characters, `#`, and `%` itself) as %XX, two hexadecimal digits.
std::string EncodeText(std::string_view text);
// The text again, or nothing when a `%` is not followed by two hexadecimal digits.
std::optional<std::string> DecodeText(std::string_view word);

}  // namespace tempo
