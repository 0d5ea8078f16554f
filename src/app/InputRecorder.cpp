#include "app/InputRecorder.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "app/Options.hpp"
#include "app/RecordingText.hpp"
#include "app/Script.hpp"

namespace tempo {

namespace {

std::string SizeText(Size size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

std::string ShortestFloat(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

InputRecorder::InputRecorder(std::ostream& out, std::string startScreen, Size startWindow,
                             WriteFailed writeFailed)
    : out_(out),
      startScreen_(std::move(startScreen)),
      startWindow_(startWindow),
      writeFailed_(std::move(writeFailed)),
      replayWindow_(startWindow) {}

void InputRecorder::WriteHeader(Size displaySize) {
  Write(std::string(kRecordingFirstLine) + "\n#   tempo --headless --script FILE --start " +
        startScreen_ + " --window " + SizeText(startWindow_) + " --display " +
        SizeText(displaySize) + "\n# and a data directory holding what this run's held when it " +
        "began.\n");
  headerWritten_ = true;
}

void InputRecorder::Finish() {
  if (headerWritten_) Write(std::string(kRecordingLastLine) + "\n");
}

// errno is what the stream's failed write(2) left: the streams keep no reason of their own.
void InputRecorder::Write(const std::string& text) {
  if (failed_) return;
  errno = 0;
  out_ << text << std::flush;
  if (out_) return;
  failed_ = true;
  const int reason = errno != 0 ? errno : EIO;
  if (writeFailed_) writeFailed_(framesWritten_, std::error_code(reason, std::generic_category()));
}

void InputRecorder::FrameStarts(const Display& display) {
  if (!headerWritten_) WriteHeader(display.displaySize());
  frame_.clear();
  if (display.fullscreen() != replayFullscreen_) WriteFullscreen(display);
  const Size window = display.windowSize();
  if (window != replayWindow_) {
    frame_ += "resize " + std::to_string(window.width) + " " + std::to_string(window.height) + "\n";
    replayWindow_ = window;
  }
}

void InputRecorder::FrameRan(const Input& input, float seconds) {
  if (replaySeconds_ != seconds) {
    frame_ += "dt " + ShortestFloat(seconds) + "\n";
    replaySeconds_ = seconds;
  }
  PadConnects(input);
  for (const PointerButtonEvent& button : input.PointerButtons()) {
    if (button.fromPad) {
      frame_ += button.down ? "pad press A\n" : "pad release A\n";
      continue;
    }
    PointerTo(button.pixels);
    frame_ += button.down ? "down\n" : "up\n";
  }
  // The replay's stick moves its pointer on from there as the window's did.
  PointerTo(input.PointerBeforePad());
  replayPointer_ = input.PointerPixels();
  for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i) {
    const Key key = static_cast<Key>(i);
    if (input.KeyWentDown(key)) frame_ += "key " + std::string(KeyName(key)) + "\n";
  }
  if (!input.TypedText().empty()) frame_ += "text " + EncodeText(input.TypedText()) + "\n";
  PadButtonsAndStick(input);
  frame_ += "frames 1\n";
  Write(frame_);
  if (!failed_) ++framesWritten_;
}

// A headless replay switches as the window did, at once: the display's size, then the
// windowed size back. Where the window's size came later, a `resize` follows.
void InputRecorder::WriteFullscreen(const Display& display) {
  replayFullscreen_ = display.fullscreen();
  frame_ += replayFullscreen_ ? "fullscreen on\n" : "fullscreen off\n";
  if (replayFullscreen_) replayWindowed_ = replayWindow_;
  replayWindow_ = replayFullscreen_ ? display.displaySize() : replayWindowed_;
}

// A headless replay grants the game's request at once, within the sides it can draw; what
// the window manager made of it later is the size the next frame starts with. What the
// game read within this frame, though, was what the window had when the request returned.
void InputRecorder::WindowRequested(Size requested, Size granted) {
  replayWindow_ = {std::clamp(requested.width, 1, kMaxWindowSide),
                   std::clamp(requested.height, 1, kMaxWindowSide)};
  if (granted == replayWindow_) return;
  frame_ += std::string(kNotReproducible) + "frame " + std::to_string(framesWritten_ + 1) +
            ": the game asked for a " + SizeText(requested) + " window and read " +
            SizeText(granted) + " within the frame, where a replay reads " +
            SizeText(replayWindow_) + "\n";
}

// Before the frame's pad lines: a pad's input counts only while it is connected.
void InputRecorder::PadConnects(const Input& input) {
  const PadState& pad = input.Pad();
  bool padInput = pad.connected || pad.wentDown.any() || pad.wentUp.any();
  for (const PointerButtonEvent& button : input.PointerButtons()) padInput |= button.fromPad;
  if (padInput && !replayPadConnected_) {
    frame_ += "pad connect\n";
    replayPadConnected_ = true;
  }
}

// B and Start in an order that leaves them as the window's frame did: went down, went up and
// held. A went with the pointer's presses. Then the stick, and last the pad going.
void InputRecorder::PadButtonsAndStick(const Input& input) {
  const PadState& pad = input.Pad();
  for (const PadButton button : {PadButton::B, PadButton::Start}) {
    const auto i = static_cast<std::size_t>(button);
    const std::string name(PadButtonName(button));
    const bool down = pad.wentDown.test(i);
    const bool up = pad.wentUp.test(i);
    if (up && (!down || pad.held.test(i))) frame_ += "pad release " + name + "\n";
    if (down) frame_ += "pad press " + name + "\n";
    if (up && down && !pad.held.test(i)) frame_ += "pad release " + name + "\n";
  }
  if (replayPadConnected_ && pad.stick != replayStick_) {
    frame_ += "pad stick " + ShortestFloat(pad.stick.x) + " " + ShortestFloat(pad.stick.y) + "\n";
    replayStick_ = pad.stick;
  }
  if (!pad.connected && replayPadConnected_) {
    frame_ += "pad disconnect\n";
    replayPadConnected_ = false;
    replayStick_ = {};
  }
}

void InputRecorder::PointerTo(Vec2 pixels) {
  if (pixels == replayPointer_) return;
  frame_ += "pixels " + ShortestFloat(pixels.x) + " " + ShortestFloat(pixels.y) + "\n";
  replayPointer_ = pixels;
}

}  // namespace tempo
