#pragma once

#include "backends/sdl/SdlWindow.hpp"
#include "platform/Engine.hpp"
#include "platform/Result.hpp"

namespace tempo {

// The window's placement between runs, in the file "Window" of the data directory (plain JSON:
// {"x":321,"y":200,"width":1280,"height":720,"fullscreen":false}), apart from the settings. Only
// a game that keeps the data directory (its settings store holds the directory's lock) reads or
// writes it: a second game on the same directory, or one without a directory, leaves it alone.
class WindowFile {
 public:
  static constexpr const char* kFileName = "Window";

  // Puts the window where the file says, when the file is there and this game keeps the
  // directory. A damaged or foreign file leaves the window as it opened, with one warning.
  static void Restore(Engine& engine, SdlWindow& window);
  // Writes the window's placement, atomically; a failure is a warning.
  static void Save(Engine& engine, const SdlWindow& window);

  // The placement a file's text holds, refused when it is not one.
  static Result<WindowPlacement> Parse(std::string_view text);
  static std::string Format(const WindowPlacement& placement);
};

}  // namespace tempo
