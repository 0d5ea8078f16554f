// The cost of one frame of the play screen of the built content while a character charges:
// the drag measured, the speed judged, the energy added, the gauge and the rig updated.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../tests/PlayFixture.hpp"

namespace {

using playtest::PlayScreen;

std::filesystem::path DataDir(const char* name) {
  return std::filesystem::temp_directory_path() /
         ("tempo-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

// The energy goes back to 0 every frame so that the character stays in the animation that is
// measured instead of moving on through its list.
void BM_PlayFrameDragCharging(benchmark::State& state) {
  PlayScreen screen(DataDir("drag"));
  if (!screen.started) {
    state.SkipWithError("the play screen does not start");
    return;
  }
  screen.Pointer(0.5f, 0.3f);
  screen.RunIntoPlay();
  screen.Manager().PlayNextAnimation();
  screen.RunUntil([&] { return screen.Anim() == "B後"; }, 120);
  screen.Press();
  int frame = 0;
  for (auto _ : state) {
    screen.Manager().nowEngery = 0;
    screen.DragFrame(0, (frame++ / 15) % 2 == 0 ? 0.015f : -0.015f);
  }
  if (screen.Anim() != "B後") state.SkipWithError("the character left its charging animation");
}
BENCHMARK(BM_PlayFrameDragCharging);

void BM_PlayFrameAutoPlayCharging(benchmark::State& state) {
  PlayScreen screen(DataDir("auto"), PlayScene::Scene3);
  if (!screen.started || !screen.AutoPlayTo("C")) {
    state.SkipWithError("the play screen does not reach its charging animation");
    return;
  }
  for (auto _ : state) {
    screen.Manager().nowEngery = 0;
    screen.RunFrames(1);
  }
  if (screen.Anim() != "C") state.SkipWithError("the character left its charging animation");
}
BENCHMARK(BM_PlayFrameAutoPlayCharging);

}  // namespace
