// The cost of one frame of the story screen's comic while its panels move and fade: step 10 of
// the English story, where w6 slides in and the heart floats up while it fades in.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../tests/StoryFixture.hpp"

namespace {

using storytest::StoryScreen;

constexpr int kHeartStep = 10;
// Every move and fade of the step still runs in its first 29 frames after the click.
constexpr int kFramesWithAllRunning = 29;

void BM_StoryFrameMovesAndFades(benchmark::State& state) {
  StoryScreen screen(std::filesystem::temp_directory_path() /
                     ("tempo-bench-story-" + std::to_string(::getpid())));
  if (!screen.started) {
    state.SkipWithError("the story screen does not start");
    return;
  }
  screen.RunFrames(1);
  if (!screen.RestartAtStep(kHeartStep)) {
    state.SkipWithError("the comic does not reach its heart step");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame == kFramesWithAllRunning) {
      state.PauseTiming();
      screen.RestartAtStep(kHeartStep);
      frame = 0;
      state.ResumeTiming();
    }
    screen.RunFrames(1);
    ++frame;
  }
  if (screen.Comic().ComicState() != kHeartStep)
    state.SkipWithError("the comic left its heart step");
}
BENCHMARK(BM_StoryFrameMovesAndFades);

}  // namespace
