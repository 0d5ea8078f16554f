#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "backends/sdl/FrameObserver.hpp"

namespace tempo {

// Writes what the engine was given, frame by frame, as a scenario script that a headless run
// replays to the same state. What a recording holds, and when it is written: docs/automation.md,
// "Recording".
class InputRecorder final : public FrameObserver {
 public:
  // Told once, of the first write that failed, after `frames` whole frames were written.
  using WriteFailed = std::function<void(long frames, std::error_code reason)>;

  // `startScreen` and `startWindow` are the run's --start and --window, which the replay
  // needs as well: the header says so.
  InputRecorder(std::ostream& out, std::string startScreen, Size startWindow,
                WriteFailed writeFailed = nullptr);

  void FrameStarts(const Display& display) override;
  void FrameRan(const Input& input, float seconds) override;
  void WindowRequested(Size requested, Size granted) override;
  // The run has ended: the recording's last line, which tells a whole recording from a cut one.
  void Finish();
  bool failed() const { return failed_; }

 private:
  void WriteHeader(Size displaySize);
  void WriteFullscreen(const Display& display);
  void PointerTo(Vec2 pixels);
  void Write(const std::string& text);
  void PadConnects(const Input& input);
  void PadButtonsAndStick(const Input& input);

  std::ostream& out_;
  std::string startScreen_;
  Size startWindow_;
  WriteFailed writeFailed_;
  bool failed_ = false;
  long framesWritten_ = 0;
  bool headerWritten_ = false;
  // What a headless replay of what was written so far has: its window size, its full-screen
  // state and the windowed size it goes back to, the pixels its pointer is at and its frame
  // duration (none before the first `dt`).
  Size replayWindow_;
  bool replayFullscreen_ = false;
  Size replayWindowed_;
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
