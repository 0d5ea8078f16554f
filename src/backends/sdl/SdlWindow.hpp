#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/DrawList.hpp"
#include "backends/sdl/FontLibrary.hpp"
#include "backends/sdl/FrameObserver.hpp"
#include "backends/sdl/SdlInput.hpp"
#include "backends/sdl/SdlOwned.hpp"
#include "backends/sdl/SdlPainter.hpp"
#include "backends/sdl/SdlVirtualPad.hpp"
#include "backends/sdl/WindowFit.hpp"
#include "platform/Engine.hpp"
#include "platform/FrameHost.hpp"

namespace tempo {

// Where the window is and how large, as the player left it: the windowed place (the picture's
// top-left corner on the desktop) and size, which full screen returns to, and full screen.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  Size size;
  bool fullscreen = false;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The game in a real window: an SDL2 window and renderer, the mouse, the first touch and the
// keyboard as the player's input, and frames paced at the engine's target frame rate by
// sleeping, not spinning. Each frame's picture is recorded and compared with the last one's:
// only what changed is drawn again (see Draw).
//
// The renderer: SDL's accelerated one, unless it turns out to be OpenGL drawn by a software
// rasteriser (a machine without a GPU), which costs about ten times SDL's own software renderer
// for the same picture; then the software renderer. SDL_RENDER_DRIVER (SDL's own hint) overrides
// the choice.
class SdlWindow final : public FrameHost {
 public:
  // Refused, saying why, where no window can be opened; never null.
  static Result<std::unique_ptr<SdlWindow>> Open(Engine& engine, Size size,
                                                 const std::filesystem::path& contentDir);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // One frame: the events since the last one, the engine's frame, drawing, then the wait.
  // Closing the window asks the engine to quit.
  void RunFrame() override;
  // Frames last as long as they take.
  void SetFrameSeconds(float) override {}
  void Resize(Size size) override;
  void SetFullscreen(bool fullscreen) override;
  Status SaveScreenshot(const std::filesystem::path& file) override;
  WindowPlacement Placement() const;
  // Back to a placement of an earlier run: a place off every display is dropped (the window
  // stays where it opened), a size is fitted into the work area where the window now is.
  void Restore(const WindowPlacement& placement);
  // The first frame shown is logged (debug) with the time since this moment; by default the
  // moment the window opened.
  void SetLaunchTime(std::chrono::steady_clock::time_point launch) { launch_ = launch; }
  // The renderer SDL reports, for the record, and what chose it.
  std::string RendererName() const;
  const std::string& RendererChoice() const { return rendererChoice_; }
  // Told of every frame from now on; nullptr for none. The observer outlives the window.
  void SetFrameObserver(FrameObserver* observer) { observer_ = observer; }
  Painter& painter() { return *painter_; }
  // A virtual game controller for a script to work (SdlVirtualPad), made on first use; it
  // lives as long as the window.
  PadFeed& VirtualPad();

 private:
  SdlWindow(Engine& engine, SDL_Window* window, OwnedRenderer renderer,
            const std::filesystem::path& contentDir);
  void PollEvents();
  void HandleEvent(const SDL_Event& event);
  void ToggleFullscreen();
  void LeaveFullscreen();
  void ReportWindowSize();
  void FollowWindowSize();
  Size LargestWindow() const;
  PixelRect WorkArea() const;
  WindowBorders Borders() const;
  bool OnSomeDisplay(const WindowPlacement& placement) const;
  void TakeScreenshot();
  void Draw();
  bool BeyondDrawableSize();
  void RecordFrame();
  void DrawChangedAreas();
  void Present();
  void PresentChangedAreas();
  void NoteShown();
  void WaitForNextFrame();

  Engine& engine_;
  SDL_Window* window_;
  OwnedRenderer renderer_;
  FontLibrary fonts_;
  std::unique_ptr<SdlPainter> painter_;
  // This frame's picture and the last one shown, swapped after every frame.
  std::unique_ptr<DrawList> frame_;
  std::unique_ptr<DrawList> lastFrame_;
  std::vector<SDL_Rect> changed_;  // where this frame differs from the last
  // SDL's software renderer draws straight into the window's surface, which keeps what it
  // showed: there only the changed areas are drawn and shown.
  bool drawsOnWindowSurface_ = false;
  bool redrawWhole_ = true;  // the first frame, and after a resize or an expose
  SdlInput input_;
  // The windowed place and size while in full screen, for its end.
  Size windowedSize_;
  Size askedBackFrom_;  // the last size too large to draw, once asked back from
  SDL_Point windowedPlace_{};
  bool screenshotAsked_ = false;  // F12 in this frame's events
  Uint64 frameStart_ = 0;
  float lastFrameSeconds_ = 0;
  std::chrono::steady_clock::time_point launch_ = std::chrono::steady_clock::now();
  bool shownFirstFrame_ = false;
  FrameObserver* observer_ = nullptr;
  std::unique_ptr<SdlVirtualPad> virtualPad_;
  std::string rendererChoice_;
};

}  // namespace tempo
