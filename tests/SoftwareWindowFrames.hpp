#pragma once

// The window's drawing on SDL's software renderer, without a window: a surface of the window's
// size, the window's painter over it, and every frame recorded, compared with the last and
// drawn again only where it changed, as SdlWindow draws on its window surface.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/DrawList.hpp"
#include "backends/sdl/FontLibrary.hpp"
#include "backends/sdl/SdlOwned.hpp"
#include "backends/sdl/SdlPainter.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/ScreenPainter.hpp"

class SoftwareWindowFrames {
 public:
  SoftwareWindowFrames(tempo::Engine& engine, tempo::Size size,
                       const std::filesystem::path& content)
      : engine_(engine),
        size_(size),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32,
                                                SDL_PIXELFORMAT_XRGB8888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr),
        fonts_(engine.log()) {
    if (!renderer_) return;
    painter_ = std::make_unique<tempo::SdlPainter>(renderer_.get(), content, fonts_, engine.log());
    painter_->SetFrameSurface([surface = surface_.get()] { return surface; });
    lists_[0] = std::make_unique<tempo::DrawList>(*painter_);
    lists_[1] = std::make_unique<tempo::DrawList>(*painter_);
    changed_.reserve(64);
  }

  bool ready() const { return painter_ != nullptr; }
  SDL_Surface* surface() const { return surface_.get(); }
  tempo::SdlPainter& painter() { return *painter_; }
  const std::vector<SDL_Rect>& changed() const { return changed_; }

  // One frame drawn: whole the first time, else where it differs from the last.
  void Draw(bool whole = false) {
    tempo::DrawList& frame = *lists_[next_];
    frame.Begin(size_);
    tempo::PaintScreen(engine_, frame);
    changed_.clear();
    if (whole || first_) {
      changed_.push_back({0, 0, size_.width, size_.height});
    } else {
      frame.ChangedAreas(*lists_[1 - next_], changed_);
    }
    first_ = false;
    for (const SDL_Rect& area : changed_) frame.Replay(area);
    SDL_RenderFlush(renderer_.get());
    next_ = 1 - next_;
  }

 private:
  tempo::Engine& engine_;
  tempo::Size size_;
  tempo::OwnedSurface surface_;
  tempo::OwnedRenderer renderer_;
  tempo::FontLibrary fonts_;
  std::unique_ptr<tempo::SdlPainter> painter_;
  std::unique_ptr<tempo::DrawList> lists_[2];
  std::vector<SDL_Rect> changed_;
  int next_ = 0;
  bool first_ = true;
};
