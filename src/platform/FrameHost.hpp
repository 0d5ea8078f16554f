#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Display.hpp"
#include "platform/Result.hpp"

namespace tempo {

// What runs an engine's frames: the real window, or the headless host. The scenario runner
// drives either through this.
class FrameHost {
 public:
  virtual ~FrameHost() = default;

  // One frame: the host's input, the engine's frame, drawing where there is something to draw.
  virtual void RunFrame() = 0;
  // The duration of every following frame; a real window measures its frames instead.
  virtual void SetFrameSeconds(float seconds) = 0;
  // As if the player had resized the window.
  virtual void Resize(Size size) = 0;
  // As if the player had switched full screen on or off (F11): on, the window fills the
  // display; off, it takes back the size it had before.
  virtual void SetFullscreen(bool fullscreen) = 0;
  // A PNG of what the window shows now.
  virtual Status SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace tempo
