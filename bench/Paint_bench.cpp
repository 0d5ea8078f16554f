#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/OffscreenCanvas.hpp"
#include "backends/sdl/FontLibrary.hpp"

namespace {

constexpr tempo::Size kFullHd{1920, 1080};
constexpr const char* kLanguageNames[] = {"日本語", "English", "繁體中文", "简体中文"};

// A content folder with one full-window picture, and a 1920x1080 canvas that draws from it.
class PaintScene {
 public:
  PaintScene()
      : content_(std::filesystem::temp_directory_path() /
                 ("tempo-paint-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(content_ / "pictures");
    WritePicture(content_ / "pictures" / "backdrop.png");
    canvas_ = tempo::OffscreenCanvas::Create(kFullHd, content_,
                                             std::make_shared<tempo::FontLibrary>(log_), log_)
                  .value_or(nullptr);
  }
  ~PaintScene() {
    canvas_.reset();
    std::filesystem::remove_all(content_);
  }

  tempo::OffscreenCanvas* canvas() { return canvas_.get(); }
  bool Ready(benchmark::State& state) {
    if (!canvas_) state.SkipWithError("no off-screen canvas");
    return canvas_ != nullptr;
  }
  const std::filesystem::path& content() const { return content_; }

 private:
  static void WritePicture(const std::filesystem::path& file) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kFullHd.width, kFullHd.height, 32,
                                       SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    for (int band = 0; band < 8; ++band) {
      const SDL_Rect rect{band * kFullHd.width / 8, 0, kFullHd.width / 8, kFullHd.height};
      const auto shade = static_cast<Uint8>(band * 32);
      SDL_FillRect(surface.get(), &rect, SDL_MapRGBA(surface->format, shade, 90, 255 - shade, 255));
    }
    IMG_SavePNG(surface.get(), file.c_str());
  }

  std::filesystem::path content_;
  tempo::Log log_;
  std::unique_ptr<tempo::OffscreenCanvas> canvas_;
};

void DrawLabels(tempo::Painter& painter, const std::string& extra) {
  float y = 100;
  for (const char* name : kLanguageNames) {
    painter.DrawText(std::string(name) + extra, {660, y, 600, 120}, 64, {1, 1, 1, 1},
                     tempo::TextAlign::Center);
    y += 200;
  }
}

// A frame as a screen with a backdrop and a few labels draws it: the labels' text is the same
// as in the frame before.
void BM_PaintPictureAndTexts(benchmark::State& state) {
  PaintScene scene;
  if (!scene.Ready(state)) return;
  tempo::Painter& painter = scene.canvas()->painter();
  for (auto _ : state) {
    painter.Clear({0, 0, 0, 1});
    painter.DrawImage("backdrop", {0, 0, 1920, 1080}, {1, 1, 1, 1});
    DrawLabels(painter, "");
    benchmark::DoNotOptimize(scene.canvas()->PixelAt(960, 540));  // waits for the drawing
  }
}
BENCHMARK(BM_PaintPictureAndTexts)->Unit(benchmark::kMillisecond);

// The same frame with labels whose text changes every frame, so each is laid out anew.
void BM_PaintPictureAndChangingTexts(benchmark::State& state) {
  PaintScene scene;
  if (!scene.Ready(state)) return;
  tempo::Painter& painter = scene.canvas()->painter();
  long frame = 0;
  for (auto _ : state) {
    painter.Clear({0, 0, 0, 1});
    painter.DrawImage("backdrop", {0, 0, 1920, 1080}, {1, 1, 1, 1});
    DrawLabels(painter, " " + std::to_string(frame++));
    benchmark::DoNotOptimize(scene.canvas()->PixelAt(960, 540));
  }
}
BENCHMARK(BM_PaintPictureAndChangingTexts)->Unit(benchmark::kMillisecond);

// What a script's screenshot costs on top of the drawing: encoding and writing the PNG.
void BM_SaveFullHdPng(benchmark::State& state) {
  PaintScene scene;
  if (!scene.Ready(state)) return;
  tempo::Painter& painter = scene.canvas()->painter();
  painter.DrawImage("backdrop", {0, 0, 1920, 1080}, {1, 1, 1, 1});
  DrawLabels(painter, "");
  const auto file = scene.content() / "shot.png";
  for (auto _ : state) benchmark::DoNotOptimize(scene.canvas()->SavePng(file));
}
BENCHMARK(BM_SaveFullHdPng)->Unit(benchmark::kMillisecond);

}  // namespace
