#include "backends/headless/HeadlessHost.hpp"

#include <algorithm>

#include "backends/sdl/FontLibrary.hpp"
#include "platform/ui/ScreenPainter.hpp"

namespace tempo {

HeadlessHost::HeadlessHost(Engine& engine, float frameSeconds, std::filesystem::path contentDir)
    : engine_(engine), frameSeconds_(frameSeconds), contentDir_(std::move(contentDir)) {
  // As a window manager would, the game's own requests are kept to sizes that can be drawn.
  engine.display().SetWindowRequestHandler([this](Size size) {
    engine_.display().ReportFullscreen(false);
    Resize({std::clamp(size.width, 1, OffscreenCanvas::kMaxSide),
            std::clamp(size.height, 1, OffscreenCanvas::kMaxSide)});
  });
}

HeadlessHost::~HeadlessHost() {
  engine_.display().SetWindowRequestHandler(nullptr);
}

// As a desktop does at once: the whole display, then the windowed size back.
void HeadlessHost::SetFullscreen(bool fullscreen) {
  Display& display = engine_.display();
  if (display.fullscreen() == fullscreen) return;
  if (fullscreen) windowedSize_ = display.windowSize();
  display.ReportFullscreen(fullscreen);
  Resize(fullscreen ? display.displaySize() : windowedSize_);
}

void HeadlessHost::RunFrame() {
  engine_.RunFrame(frameSeconds_);
}

Status HeadlessHost::SaveScreenshot(const std::filesystem::path& file) {
  const Size size = engine_.display().windowSize();
  if (!canvas_ || canvas_->size() != size) {
    if (!fonts_) fonts_ = std::make_shared<FontLibrary>(engine_.log());
    canvas_.reset();  // its pixels go before a new window size's are made
    Result<std::unique_ptr<OffscreenCanvas>> created =
        OffscreenCanvas::Create(size, contentDir_, fonts_, engine_.log());
    if (!created) return Failure{created.error()};
    canvas_ = std::move(*created);
  }
  PaintScreen(engine_, canvas_->painter());
  return canvas_->SavePng(file);
}

}  // namespace tempo
