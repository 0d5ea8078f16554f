// The cost of drawing the play screen while the dancer dances to a drag, through the window's
// painter on SDL's software renderer: as the window draws it (only where it changed), whole, and
// as a script's screenshot (drawn whole, then written as a PNG), at 1280 x 720 and 1920 x 1080.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../tests/PlayFixture.hpp"
#include "../tests/SoftwareWindowFrames.hpp"
#include "backends/headless/OffscreenCanvas.hpp"

namespace {

using playtest::PlayScreen;

std::filesystem::path DataDir(const char* name) {
  return std::filesystem::temp_directory_path() /
         ("tempo-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

// The play screen in a window of the benchmark's size, the dancer charging under a held drag.
struct DancingPlay {
  explicit DancingPlay(tempo::Size size) : screen(DataDir("play-paint")) {
    if (!screen.started) return;
    screen.engine.display().ReportWindowSize(size);
    screen.Pointer(0.5f, 0.3f);
    screen.RunIntoPlay();
    screen.Manager().PlayNextAnimation();
    screen.RunUntil([&] { return screen.Anim() == "B後"; }, 120);
    screen.Press();
  }
  // One frame of the drag; the energy held at 0 so that the dance stays the one measured.
  void Frame() {
    screen.Manager().nowEngery = 0;
    screen.DragFrame(0, (frame++ / 15) % 2 == 0 ? 0.015f : -0.015f);
  }
  PlayScreen screen;
  int frame = 0;
};

tempo::Size SizeOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// The frame as the window draws it: recorded, compared, drawn again where it changed.
void BM_PlayPaint_WindowFrame(benchmark::State& state) {
  const tempo::Size size = SizeOf(state);
  DancingPlay play(size);
  SoftwareWindowFrames window(play.screen.engine, size, TEMPO_BUILD_CONTENT_DIR);
  if (!play.screen.started || !window.ready()) return state.SkipWithError("no play screen");
  for (int i = 0; i < 30; ++i) {
    play.Frame();
    window.Draw();
  }
  double drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    play.Frame();
    state.ResumeTiming();
    window.Draw();
    for (const SDL_Rect& area : window.changed()) drawn += static_cast<double>(area.w) * area.h;
  }
  state.counters["drawn"] =
      benchmark::Counter(drawn / (size.width * size.height), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayPaint_WindowFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

// The whole frame drawn, as after an expose or a resize.
void BM_PlayPaint_WholeFrame(benchmark::State& state) {
  const tempo::Size size = SizeOf(state);
  DancingPlay play(size);
  SoftwareWindowFrames window(play.screen.engine, size, TEMPO_BUILD_CONTENT_DIR);
  if (!play.screen.started || !window.ready()) return state.SkipWithError("no play screen");
  window.Draw(true);
  for (auto _ : state) {
    state.PauseTiming();
    play.Frame();
    state.ResumeTiming();
    window.Draw(true);
  }
}
BENCHMARK(BM_PlayPaint_WholeFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

// A script's `screenshot` of the play screen, as the headless runner takes it.
void BM_PlayPaint_Screenshot(benchmark::State& state) {
  const tempo::Size size = SizeOf(state);
  DancingPlay play(size);
  tempo::Log& log = play.screen.engine.log();
  const std::unique_ptr<tempo::OffscreenCanvas> canvas =
      tempo::OffscreenCanvas::Create(size, TEMPO_BUILD_CONTENT_DIR,
                                     std::make_shared<tempo::FontLibrary>(log), log)
          .value_or(nullptr);
  if (!play.screen.started || !canvas) return state.SkipWithError("no play screen");
  const auto file = DataDir("play-shot").string() + ".png";
  tempo::PaintScreen(play.screen.engine, canvas->painter());
  for (auto _ : state) {
    state.PauseTiming();
    play.Frame();
    state.ResumeTiming();
    tempo::PaintScreen(play.screen.engine, canvas->painter());
    if (const tempo::Status saved = canvas->SavePng(file); !saved)
      return state.SkipWithError(saved.error().c_str());
  }
  std::error_code ec;
  std::filesystem::remove(file, ec);
}
BENCHMARK(BM_PlayPaint_Screenshot)
    ->Args({1280, 720})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
