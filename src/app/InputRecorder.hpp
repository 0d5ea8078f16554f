#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "backends/sdl/FrameObserver.hpp"

namespace tempo {

// Writes what the engine was given, frame by frame, as a scenario script that a headless run
// replays to the same state: each frame's duration, the window size, the pointer where the
// engine had it, the presses and releases in their order, keys, typed text and the gamepad
// (`pad` lines: its connection, its buttons, its stick, which moves the pointer). Pointer
// positions are written in window pixels (`pixels`), with the window size (`resize`) that
// they belong to: no view coordinate of a float gives back every pixel exactly. Each frame
// goes out in one write, flushed, so that a recording cut off by a killed game ends after a
// whole frame and replays up to it.
class InputRecorder final : public FrameObserver {
 public:
  // `startScreen` and `startWindow` are the run's --start and --window, which the replay
  // needs as well: the header says so.
  InputRecorder(std::ostream& out, std::string startScreen, Size startWindow);

  void FrameStarts(const Display& display) override;
  void FrameRan(const Input& input, float seconds) override;
  void WindowRequested(Size size) override;

 private:
  void WriteHeader(Size displaySize);
  void PointerTo(Vec2 pixels);
  void PadConnects(const Input& input);
  void PadButtonsAndStick(const Input& input);

  std::ostream& out_;
  std::string startScreen_;
  Size startWindow_;
  bool headerWritten_ = false;
  // What a headless replay of what was written so far has: its window size, the pixels its
  // pointer is at and its frame duration (none before the first `dt`).
  Size replayWindow_;
  Vec2 replayPointer_;
  std::optional<float> replaySeconds_;
  std::string frame_;  // the lines of the frame being recorded
  // The replay's gamepad: connected or not, and its stick.
  bool replayPadConnected_ = false;
  Vec2 replayStick_;
};

// The shortest decimal that reads back (std::from_chars) to the same 32-bit float.
std::string ShortestFloat(float value);

}  // namespace tempo
