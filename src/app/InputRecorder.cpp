#include "app/InputRecorder.hpp"

#include <algorithm>
#include <charconv>

#include "app/Options.hpp"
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

InputRecorder::InputRecorder(std::ostream& out, std::string startScreen, Size startWindow)
    : out_(out),
      startScreen_(std::move(startScreen)),
      startWindow_(startWindow),
      replayWindow_(startWindow) {}

void InputRecorder::WriteHeader(Size displaySize) {
  out_ << "# Recorded by tempo --record. Replay it with the options it was recorded with:\n"
       << "#   tempo --headless --script FILE --start " << startScreen_ << " --window "
       << SizeText(startWindow_) << " --display " << SizeText(displaySize) << '\n'
       << "# and a data directory holding what this run's held when it began.\n"
       << std::flush;
  headerWritten_ = true;
}

void InputRecorder::FrameStarts(const Display& display) {
  if (!headerWritten_) WriteHeader(display.displaySize());
  frame_.clear();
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
  for (const PointerButtonEvent& button : input.PointerButtons()) {
    PointerTo(button.pixels);
    frame_ += button.down ? "down\n" : "up\n";
  }
  PointerTo(input.PointerPixels());
  for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i) {
    const Key key = static_cast<Key>(i);
    if (input.KeyWentDown(key)) frame_ += "key " + std::string(KeyName(key)) + "\n";
  }
  if (!input.TypedText().empty()) frame_ += "text " + EncodeText(input.TypedText()) + "\n";
  frame_ += "frames 1\n";
  out_ << frame_ << std::flush;
}

// A headless replay grants the game's request at once, within the sides it can draw; what
// the window manager made of it is the size the next frame starts with.
void InputRecorder::WindowRequested(Size size) {
  replayWindow_ = {std::clamp(size.width, 1, kMaxWindowSide),
                   std::clamp(size.height, 1, kMaxWindowSide)};
}

void InputRecorder::PointerTo(Vec2 pixels) {
  if (pixels == replayPointer_) return;
  frame_ += "pixels " + ShortestFloat(pixels.x) + " " + ShortestFloat(pixels.y) + "\n";
  replayPointer_ = pixels;
}

}  // namespace tempo
