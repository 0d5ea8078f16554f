#pragma once

#include "platform/Display.hpp"
#include "platform/Input.hpp"

namespace tempo {

// Watches the window's frames from outside: what the engine is given each frame and what it
// asks of the window. A recording of a run is made from this.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;

  // The frame's input has been fed and the window's size reported; the engine's frame is next.
  virtual void FrameStarts(const Display& display) = 0;
  // The engine's frame has run, `seconds` long; `input` still holds what it read.
  virtual void FrameRan(const Input& input, float seconds) = 0;
  // The game asked for a window size during its frame; `granted` is the size the engine was
  // told the window has when the request returned, whatever the window manager makes of it
  // later.
  virtual void WindowRequested(Size requested, Size granted) = 0;
};

}  // namespace tempo
