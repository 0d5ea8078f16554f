#pragma once

#include <functional>
#include <optional>

#include "platform/Math.hpp"

namespace tempo {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The window and the display it is on, as the game sees them. Backends report the sizes; the
// game asks for a windowed size through RequestWindowSize and the backend carries it out.
class Display {
 public:
  Size windowSize() const { return window_; }
  Size displaySize() const { return display_; }
  // The main camera's viewport, normalised to the window (x, y from the bottom-left).
  Rect cameraViewport() const { return viewport_; }

  void SetCameraViewport(Rect viewport) { viewport_ = viewport; }
  // A windowed size: a window in full screen leaves it. A host that can resize at once installs
  // a handler, and the new size is reported before the request returns; otherwise the host
  // takes the request after the frame.
  void RequestWindowSize(Size size);
  std::optional<Size> TakeWindowRequest();
  void SetWindowRequestHandler(std::function<void(Size)> handler) {
    requestHandler_ = std::move(handler);
  }
  // The window fills the display (the player's choice); a window request ends it.
  bool fullscreen() const { return fullscreen_; }
  void ReportFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }

  // --- reported by backends
  void ReportWindowSize(Size size) { window_ = size; }
  void ReportDisplaySize(Size size) { display_ = size; }

  Vec2 PixelsToView(Vec2 pixels) const;
  Vec2 ViewToPixels(Vec2 view) const;

 private:
  Size window_{1280, 720};
  Size display_{1920, 1080};
  Rect viewport_{0, 0, 1, 1};
  std::optional<Size> requested_;
  std::function<void(Size)> requestHandler_;
  bool fullscreen_ = false;
};

}  // namespace tempo
