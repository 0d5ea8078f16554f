// The cost of drawing the gallery screen, the busiest screen the game has (colour panels, texts
// in four languages, a slider, a text field and a dancing rig), at 1920 x 1080 off-screen: the
// same painter as the window's, over SDL's software renderer; drawn as the window draws it, only
// where it changed; and a script's screenshot of it.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/GameState.hpp"
#include "backends/headless/OffscreenCanvas.hpp"
#include "backends/sdl/DrawList.hpp"
#include "backends/sdl/FontLibrary.hpp"
#include "backends/sdl/SdlPainter.hpp"
#include "game/GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/ScreenPainter.hpp"

namespace {

constexpr tempo::Size kFullHd{1920, 1080};
constexpr tempo::Size kWindow{1280, 720};

// The gallery loaded from the built content folder as the game loads it, its first frame run, and
// a canvas to draw it on.
class GalleryScene {
 public:
  explicit GalleryScene(tempo::Size size = kFullHd) {
    // A picture that does not load is drawn as a placeholder, which would not be the gallery.
    engine_.log().sinks().Add(life_, [this](tempo::LogLevel level, std::string_view text) {
      if (level == tempo::LogLevel::Error && error_.empty()) error_ = text;
    });
    tempo::RegisterPlatformComponents(registry_);
    RegisterGameComponents(registry_);
    const std::filesystem::path content = TEMPO_BUILD_CONTENT_DIR;
    if (const tempo::Status loaded = screens_.LoadFolder(content / "screens"); !loaded) {
      error_ = loaded.error();
      return;
    }
    screens_.RegisterWith(engine_);
    engine_.display().ReportWindowSize(size);
    if (!engine_.StartWithScreen("Gallery")) {
      error_ = "no Gallery screen in " + content.string();
      return;
    }
    engine_.RunFrame(tempo::kFrameSeconds);
    auto created = tempo::OffscreenCanvas::Create(
        size, content, std::make_shared<tempo::FontLibrary>(engine_.log()), engine_.log());
    if (!created) error_ = created.error();
    canvas_ = std::move(created).value_or(nullptr);
  }

  // Draws the first frame, which loads the pictures, opens the fonts and renders the texts once,
  // as in the game; false when something failed on the way.
  bool Ready(benchmark::State& state) {
    if (canvas_) Draw();
    if (!canvas_ || !error_.empty()) state.SkipWithError(error_.c_str());
    return canvas_ && error_.empty();
  }

  tempo::Engine& engine() { return engine_; }
  tempo::OffscreenCanvas& canvas() { return *canvas_; }

  // One frame drawn, and waited for: the software renderer may batch until it is read.
  void Draw() {
    tempo::PaintScreen(engine_, canvas_->painter());
    benchmark::DoNotOptimize(canvas_->PixelAt(960, 540));
  }

 private:
  FreshGameState fresh_;  // the single-instance fields a previous scene's objects left
  tempo::ComponentRegistry registry_;
  tempo::ScreenLibrary screens_{registry_};
  tempo::Engine engine_;
  std::unique_ptr<tempo::OffscreenCanvas> canvas_;
  std::string error_;
  tempo::Lifetime life_;  // last: the handlers go first
};

// Drawing alone; the engine's frame between two drawings (the dancer moves on) is not timed.
void BM_Gallery_DrawFrame(benchmark::State& state) {
  GalleryScene scene;
  if (!scene.Ready(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    scene.engine().RunFrame(tempo::kFrameSeconds);
    state.ResumeTiming();
    scene.Draw();
  }
}
BENCHMARK(BM_Gallery_DrawFrame)->Unit(benchmark::kMillisecond);

// A whole frame of the gallery as the window runs it, but for the present: the engine's frame,
// then the drawing.
void BM_Gallery_RunAndDrawFrame(benchmark::State& state) {
  GalleryScene scene;
  if (!scene.Ready(state)) return;
  for (auto _ : state) {
    scene.engine().RunFrame(tempo::kFrameSeconds);
    scene.Draw();
  }
}
BENCHMARK(BM_Gallery_RunAndDrawFrame)->Unit(benchmark::kMillisecond);

// The gallery's frame as the window draws it on SDL's software renderer: recorded, compared with
// the last frame, and drawn again only where it changed (the dancer, every frame).
void BM_Gallery_DrawChangesOnly(benchmark::State& state) {
  GalleryScene scene;
  if (!scene.Ready(state)) return;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kFullHd.width, kFullHd.height, 32,
                                     SDL_PIXELFORMAT_XRGB8888),
      SDL_FreeSurface);
  tempo::OwnedRenderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
  tempo::FontLibrary fonts(scene.engine().log());
  tempo::SdlPainter painter(renderer.get(), TEMPO_BUILD_CONTENT_DIR, fonts, scene.engine().log());
  tempo::DrawList lists[2] = {tempo::DrawList(painter), tempo::DrawList(painter)};
  std::vector<SDL_Rect> changed;
  int next = 0;
  auto draw = [&](bool whole) {
    tempo::DrawList& frame = lists[next];
    frame.Begin(kFullHd);
    tempo::PaintScreen(scene.engine(), frame);
    changed.clear();
    if (whole) changed.push_back({0, 0, kFullHd.width, kFullHd.height});
    if (!whole) frame.ChangedAreas(lists[1 - next], changed);
    for (const SDL_Rect& area : changed) frame.Replay(area);
    SDL_RenderFlush(renderer.get());
    next = 1 - next;
  };
  draw(true);
  long pixels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.engine().RunFrame(tempo::kFrameSeconds);
    state.ResumeTiming();
    draw(false);
    for (const SDL_Rect& area : changed) pixels += static_cast<long>(area.w) * area.h;
  }
  state.counters["drawn"] =
      benchmark::Counter(static_cast<double>(pixels) / (kFullHd.width * kFullHd.height),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Gallery_DrawChangesOnly)->Unit(benchmark::kMillisecond);

// A script's `screenshot` of the gallery in a 1280 x 720 window, as the headless runner takes
// it: drawn, then written as a PNG.
void BM_Gallery_Screenshot(benchmark::State& state) {
  GalleryScene scene(kWindow);
  if (!scene.Ready(state)) return;
  const auto file = std::filesystem::temp_directory_path() / "tempo-bench-gallery.png";
  for (auto _ : state) {
    scene.Draw();
    if (const tempo::Status saved = scene.canvas().SavePng(file); !saved) {
      state.SkipWithError(saved.error().c_str());
      break;
    }
  }
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file, ec));
  std::filesystem::remove(file, ec);
}
BENCHMARK(BM_Gallery_Screenshot)->Unit(benchmark::kMillisecond);

}  // namespace
