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
    Frames,
    Wait,
    Dt,
    Pointer,
    Move,
    Down,
    Up,
    Tap,
    Key,
    Resize,
    Dump,
    Tree,
    Screenshot,
    Quit
  };
  Kind kind;
  int line = 0;
  float x = 0;  // wait and dt seconds; pointer, move and tap coordinates
  float y = 0;
  long count = 0;   // frames and move frame counts; resize width
  long count2 = 0;  // resize height
  Key key = Key::A;
  std::string file{};  // screenshot
};

struct ScriptError {
  int line;
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  // the first malformed line; commands is then empty
};

ParsedScript ParseScript(std::string_view text);

}  // namespace tempo
