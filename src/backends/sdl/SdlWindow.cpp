#include "backends/sdl/SdlWindow.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "backends/sdl/PngFile.hpp"
#include "backends/sdl/ScreenshotFile.hpp"
#include "platform/ui/ScreenPainter.hpp"

namespace tempo {

namespace {

// A frame that took longer than this (a stall, a window being dragged) counts as this long, so
// that timed rules do not jump ahead.
constexpr float kLongestFrameSeconds = 1.0f / 3.0f;
// No window side beyond this, whatever the display reports: 8K and then some.
constexpr int kLargestSide = 16384;
// Nothing larger is drawn, as headless (OffscreenCanvas::kMaxSide): 256 MiB of pixels at most.
// A window made larger from outside is asked back and not drawn until it is.
constexpr int kLargestDrawnSide = 8192;

// How long a window just opened waits for the window manager to frame it.
constexpr int kLongestPlaceWaitMs = 200;

bool RunsOnSoftwareRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(glGetString(kGlRenderer));
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(name, software)) return true;
  }
  return false;
}

// On Linux a GPU shows as a DRM render node or an NVIDIA device. Without either, OpenGL can
// only be a software rasteriser, and asking it to find that out costs some 130 ms and 65 MB.
bool SurelyNoGpu() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().starts_with("renderD")) return false;
  }
  return !std::filesystem::exists("/dev/nvidia0", ec);
#else
  return false;
#endif
}

// The renderer, and in `why` what chose it.
OwnedRenderer CreateRenderer(SDL_Window* window, std::string& why) {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    why = "as SDL_RENDER_DRIVER asks";
    return OwnedRenderer(SDL_CreateRenderer(window, -1, 0));
  }
  if (SurelyNoGpu()) {
    why = "no GPU: no DRM render node nor NVIDIA device";
    return OwnedRenderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  OwnedRenderer renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
  why = "accelerated";
  if (renderer && RunsOnSoftwareRasteriser(renderer.get())) {
    renderer.reset();
    why = "OpenGL runs on a software rasteriser";
  } else if (!renderer) {
    why = "no accelerated renderer";
  }
  if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  return renderer;
}

constexpr const char* kHeadlessHint = "; --headless runs without one";

// SDL falls back on video drivers that show nothing when there is no display (DISPLAY unset):
// a window there would run unseen and unended.
std::optional<std::string> DriverWithoutDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return "no";
  for (const char* unseen : {"offscreen", "dummy", "evdev"}) {
    if (std::strcmp(driver, unseen) == 0) return std::string(driver);
  }
  return std::nullopt;
}

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(Engine& engine, Size size,
                                                   const std::filesystem::path& contentDir) {
  // SIGINT and SIGTERM are the game's to handle (app/SignalQuitHost.hpp): they end the run after
  // its frame, whatever the host. SDL would otherwise turn them into a quit event of its own
  // while the game's handlers are not yet in place.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return Failure{std::string("no display to open the window on (") + SDL_GetError() + ")" +
                   kHeadlessHint};
  }
  if (const std::optional<std::string> driver = DriverWithoutDisplay()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return Failure{"no display to open the window on (SDL has only its \"" + *driver +
                   "\" video driver)" + kHeadlessHint};
  }
  // Without game controllers the game is still played with the mouse and the keyboard.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine.log().Debug(std::string("window: no gamepads: ") + SDL_GetError());
  // A touch is the primary pointer on its own; the mouse events SDL makes from it would double it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // SDL's software renderer draws into the window's surface, which SDL by default shows through
  // a texture of an accelerated renderer: without a GPU, OpenGL again on the software
  // rasteriser that made the game choose the software renderer, at several times the cost of
  // the drawing. Straight to the window instead. Accelerated renderers have no window surface.
  // (SDL_FRAMEBUFFER_ACCELERATION in the environment still overrides this.)
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window =
      SDL_CreateWindow("Tempo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return Failure{std::string("cannot open a window: ") + SDL_GetError()};
  std::string why;
  OwnedRenderer renderer = CreateRenderer(window, why);
  if (!renderer) {
    Failure failure{std::string("cannot draw in the window: ") + SDL_GetError()};
    SDL_DestroyWindow(window);
    return failure;
  }
  auto opened =
      std::unique_ptr<SdlWindow>(new SdlWindow(engine, window, std::move(renderer), contentDir));
  opened->rendererChoice_ = std::move(why);
  return opened;
}

SdlWindow::SdlWindow(Engine& engine, SDL_Window* window, OwnedRenderer renderer,
                     const std::filesystem::path& contentDir)
    : engine_(engine),
      window_(window),
      renderer_(std::move(renderer)),
      fonts_(engine.log()),
      input_(engine.input(), engine.display()) {
  painter_ = std::make_unique<SdlPainter>(renderer_.get(), contentDir, fonts_, engine.log());
  frame_ = std::make_unique<DrawList>(*painter_);
  lastFrame_ = std::make_unique<DrawList>(*painter_);
  drawsOnWindowSurface_ = RendererName() == "software";
  if (drawsOnWindowSurface_)
    painter_->SetFrameSurface([window] { return SDL_GetWindowSurface(window); });
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0)
    engine.display().ReportDisplaySize({mode.w, mode.h});
  ReportWindowSize();
  engine.display().SetWindowRequestHandler([this](Size size) {
    LeaveFullscreen();
    Resize(size);
    if (observer_) observer_->WindowRequested(size, engine_.display().windowSize());
  });
  SDL_StartTextInput();
  frameStart_ = SDL_GetPerformanceCounter();
  lastFrameSeconds_ = 1.0f / static_cast<float>(std::max(1, engine.targetFrameRate()));
}

SdlWindow::~SdlWindow() {
  engine_.display().SetWindowRequestHandler(nullptr);
  frame_.reset();
  lastFrame_.reset();
  painter_.reset();
  renderer_.reset();
  SDL_DestroyWindow(window_);
  virtualPad_.reset();
  input_.CloseGamepad();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlWindow::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_.get(), &info) == 0 ? info.name : "unknown";
}

void SdlWindow::RunFrame() {
  PollEvents();
  if (observer_) observer_->FrameStarts(engine_.display());
  engine_.RunFrame(lastFrameSeconds_);
  if (observer_) observer_->FrameRan(engine_.input(), lastFrameSeconds_);
  Draw();
  if (screenshotAsked_) TakeScreenshot();
  WaitForNextFrame();
}

void SdlWindow::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  input_.AfterEvents();
}

PadFeed& SdlWindow::VirtualPad() {
  if (!virtualPad_) virtualPad_ = std::make_unique<SdlVirtualPad>([this] { PollEvents(); });
  return *virtualPad_;
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
  // F12 is the window's own key, like F11: the picture of the frame these events lead to.
  if (event.type == SDL_KEYDOWN && !event.key.repeat &&
      event.key.keysym.scancode == SDL_SCANCODE_F12)
    screenshotAsked_ = true;
  switch (input_.Handle(event)) {
    case SdlInput::WindowAction::Quit:
      return engine_.RequestQuit();
    case SdlInput::WindowAction::Resized:
      return ReportWindowSize();
    case SdlInput::WindowAction::Exposed:
      redrawWhole_ = true;
      return;
    case SdlInput::WindowAction::ToggleFullscreen:
      return ToggleFullscreen();
    case SdlInput::WindowAction::None:
      return;
  }
}

// Full screen keeps the windowed place and size, and its end brings both back.
void SdlWindow::ToggleFullscreen() {
  Display& display = engine_.display();
  if (!display.fullscreen()) {
    windowedSize_ = display.windowSize();
    SDL_GetWindowPosition(window_, &windowedPlace_.x, &windowedPlace_.y);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    display.ReportFullscreen(true);
    ReportWindowSize();
  } else {
    LeaveFullscreen();
    Resize(windowedSize_);
  }
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (engine_.display().fullscreen() != fullscreen) ToggleFullscreen();
}

// Back at the windowed place; the size is the caller's (the one before, or the one asked for).
void SdlWindow::LeaveFullscreen() {
  if (!engine_.display().fullscreen()) return;
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowPosition(window_, windowedPlace_.x, windowedPlace_.y);
  engine_.display().ReportFullscreen(false);
}

// A window larger than the display (or than the renderer's largest texture) is one whose
// surface cannot be had: SDL would draw through a surface that the resize left stale. And a
// window is only as large as the work area holds with its title bar and frame, moved where it
// fits: the window manager would leave its bottom off the screen, or the title bar above it.
void SdlWindow::Resize(Size size) {
  const Size largest = LargestWindow();
  const Size clamped{std::clamp(size.width, 1, largest.width),
                     std::clamp(size.height, 1, largest.height)};
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  const PixelRect fitted = PlaceInside(WorkArea(), Borders(), x, y, clamped);
  SDL_SetWindowSize(window_, clamped.width, clamped.height);
  if (fitted.x != x || fitted.y != y) SDL_SetWindowPosition(window_, fitted.x, fitted.y);
  ReportWindowSize();
}

Size SdlWindow::LargestWindow() const {
  Size largest{kLargestSide, kLargestSide};
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0)
    largest = {std::min(largest.width, bounds.w), std::min(largest.height, bounds.h)};
  const Size inWorkArea = LargestPictureIn(WorkArea(), Borders());
  largest = {std::min(largest.width, inWorkArea.width),
             std::min(largest.height, inWorkArea.height)};
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    if (info.max_texture_width > 0) largest.width = std::min(largest.width, info.max_texture_width);
    if (info.max_texture_height > 0)
      largest.height = std::min(largest.height, info.max_texture_height);
  }
  return {std::max(1, largest.width), std::max(1, largest.height)};
}

// The display's area less what panels and docks keep for themselves; the whole display where
// the desktop says nothing of them.
PixelRect SdlWindow::WorkArea() const {
  const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(index, &area) != 0 || area.w <= 0 || area.h <= 0) {
    if (SDL_GetDisplayBounds(index, &area) != 0) return {0, 0, kLargestSide, kLargestSide};
  }
  return {area.x, area.y, area.w, area.h};
}

// None without a window manager, or before it has framed the window.
WindowBorders SdlWindow::Borders() const {
  WindowBorders borders;
  if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom,
                               &borders.right) != 0)
    return {};
  return borders;
}

WindowPlacement SdlWindow::Placement() const {
  if (engine_.display().fullscreen())
    return {windowedPlace_.x, windowedPlace_.y, windowedSize_, true};
  WindowPlacement placement;
  SDL_GetWindowPosition(window_, &placement.x, &placement.y);
  placement.size = engine_.display().windowSize();
  return placement;
}

bool SdlWindow::OnSomeDisplay(const WindowPlacement& placement) const {
  const PixelRect window{placement.x, placement.y, placement.size.width, placement.size.height};
  for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(index, &bounds) == 0 &&
        Overlaps(window, {bounds.x, bounds.y, bounds.w, bounds.h}))
      return true;
  }
  return false;
}

// A window just opened may not be framed yet: its place and size only fit once its title bar
// is known (and SDL on X11 only places the picture, not the frame, where asked once it knows
// the frame), so the window manager is given a moment; without one none comes.
void SdlWindow::Restore(const WindowPlacement& placement) {
  for (int waited = 0; waited < kLongestPlaceWaitMs && Borders().top == 0; waited += 10) {
    SDL_Delay(10);
    SDL_PumpEvents();
  }
  if (engine_.display().fullscreen()) LeaveFullscreen();
  Resize(placement.size);
  if (OnSomeDisplay(placement)) {
    const PixelRect fitted = PlaceInside(WorkArea(), Borders(), placement.x, placement.y,
                                         engine_.display().windowSize());
    SDL_SetWindowPosition(window_, fitted.x, fitted.y);
  }
  if (placement.fullscreen) ToggleFullscreen();
}

// The window may have changed size since the events were read (a request of this frame, the
// window manager's answer to it): SDL's renderer learns of it from the window events, so they
// are pumped now. What they carry for the game stays queued, in order, for the next frame.
void SdlWindow::FollowWindowSize() {
  SDL_PumpEvents();
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (engine_.display().windowSize() != Size{width, height}) ReportWindowSize();
}

void SdlWindow::ReportWindowSize() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  engine_.display().ReportWindowSize({width, height});
  redrawWhole_ = true;  // a window surface of the new size starts blank
}

// A frame that shows what the last one showed is neither drawn nor presented; otherwise only
// where the two differ is drawn again, on the window surface, or the whole picture on other
// renderers (what a present leaves in their back buffer is undefined).
void SdlWindow::Draw() {
  FollowWindowSize();
  if (BeyondDrawableSize()) return;
  RecordFrame();
  changed_.clear();
  if (redrawWhole_) {
    const Size output = frame_->OutputSize();
    changed_.push_back({0, 0, output.width, output.height});
  } else {
    frame_->ChangedAreas(*lastFrame_, changed_);
  }
  if (!changed_.empty()) {
    if (drawsOnWindowSurface_) {
      DrawChangedAreas();
      PresentChangedAreas();
    } else {
      frame_->Replay(std::nullopt);
      Present();
    }
  }
  redrawWhole_ = false;
  std::swap(frame_, lastFrame_);
}

// A window made larger than can be drawn (by the window manager, by xdotool) would have the
// software renderer ask for a window surface of gigabytes, and SDL crash on the way: the window
// is asked back within the display and left undrawn until it is back.
bool SdlWindow::BeyondDrawableSize() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  if (width <= kLargestDrawnSide && height <= kLargestDrawnSide) return false;
  redrawWhole_ = true;
  if (askedBackFrom_ != Size{width, height}) {
    askedBackFrom_ = {width, height};
    const Size largest = LargestWindow();
    engine_.log().Warning("window: " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels is beyond the " + std::to_string(kLargestDrawnSide) +
                          " a side that is drawn; asked back to at most " +
                          std::to_string(largest.width) + " x " + std::to_string(largest.height));
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    Resize({windowWidth, windowHeight});
  }
  return true;
}

void SdlWindow::RecordFrame() {
  frame_->Begin(painter_->OutputSize());
  PaintScreen(engine_, *frame_);
}

void SdlWindow::DrawChangedAreas() {
  for (const SDL_Rect& area : changed_) frame_->Replay(area);
}

void SdlWindow::Present() {
  SDL_RenderPresent(renderer_.get());
  NoteShown();
}

// The renderer's queued drawing done, only the changed rectangles go to the display.
void SdlWindow::PresentChangedAreas() {
  SDL_RenderFlush(renderer_.get());
  if (SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size())) !=
      0)
    SDL_RenderPresent(renderer_.get());
  NoteShown();
}

void SdlWindow::NoteShown() {
  if (shownFirstFrame_) return;
  shownFirstFrame_ = true;
  const auto shownAfter = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - launch_);
  engine_.log().Debug("window: first frame shown after " + std::to_string(shownAfter.count()) +
                      " ms");
}

// Draws the screen again and reads it back before it is shown: what a present leaves in the
// back buffer is undefined.
Status SdlWindow::SaveScreenshot(const std::filesystem::path& file) {
  FollowWindowSize();
  if (BeyondDrawableSize()) {
    const Size size = engine_.display().windowSize();
    return Failure{"the window is " + std::to_string(size.width) + " x " +
                   std::to_string(size.height) + " pixels, beyond the " +
                   std::to_string(kLargestDrawnSide) + " a side that is drawn"};
  }
  RecordFrame();
  frame_->Replay(std::nullopt);
  // Whatever goes wrong below, the next frame draws the whole window again.
  redrawWhole_ = true;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  OwnedSurface surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface) return Failure{SDL_GetError()};
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, surface->format->format, surface->pixels,
                           surface->pitch) != 0)
    return Failure{SDL_GetError()};
  Present();
  redrawWhole_ = false;
  std::swap(frame_, lastFrame_);
  return WriteOpaquePng(surface.get(), file);
}

// F12: a PNG of the picture into the data directory's "screenshots", under a new name.
void SdlWindow::TakeScreenshot() {
  screenshotAsked_ = false;
  const DataDirectory& data = engine_.dataDirectory();
  if (!data.IsSet()) {
    engine_.log().Warning("screenshot: no data directory to keep it in");
    return;
  }
  Result<std::filesystem::path> file = ReserveScreenshotFile(data.PathOf("screenshots"));
  if (!file) {
    engine_.log().Warning("screenshot: " + file.error());
    return;
  }
  if (const Status saved = SaveScreenshot(*file); !saved) {
    std::error_code ec;
    std::filesystem::remove(*file, ec);
    engine_.log().Warning("screenshot: " + saved.error());
    return;
  }
  engine_.log().Debug("screenshot: " + file->string());
}

void SdlWindow::WaitForNextFrame() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double target = 1.0 / std::max(1, engine_.targetFrameRate());
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency;
  if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
  const Uint64 now = SDL_GetPerformanceCounter();
  lastFrameSeconds_ = std::min(
      kLongestFrameSeconds, static_cast<float>(static_cast<double>(now - frameStart_) / frequency));
  frameStart_ = now;
}

}  // namespace tempo
