// The cost of one frame of the play screen of the built content while a character charges:
// the drag measured, the speed judged, the energy added, the gauge and the rig updated; and of
// a frame with the settings window open and a slider dragged, against a plain frame of play.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../tests/PlayFixture.hpp"
#include "game/menus/SettingWindow.hpp"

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

// Play going on without input: the character in its first animation, nothing pressed.
void BM_PlayFramePlain(benchmark::State& state) {
  PlayScreen screen(DataDir("plain"));
  if (!screen.started) {
    state.SkipWithError("the play screen does not start");
    return;
  }
  screen.RunIntoPlay();
  screen.RunFrames(30);
  const std::string animation = screen.Anim();
  for (auto _ : state) screen.RunFrames(1);
  if (screen.Anim() != animation) state.SkipWithError("the character left its animation");
}
BENCHMARK(BM_PlayFramePlain);

// The music slider's handle at 0.8, in view coordinates: the settings window is centred, the
// slider's track (600 units) is centred at (170, 230) of the 1920 x 1080 canvas.
constexpr float kMusicHandleX = (960 + 170 - 300 + 0.8f * 600) / 1920;
constexpr float kMusicHandleY = (540 + 230) / 1080.0f;

// The settings window open (key C) and the music slider's handle held and dragged left and
// right: every frame moves the slider, which writes the record, saves the settings file without
// flushing it and applies the volumes.
void BM_PlayFrameSettingsSliderDrag(benchmark::State& state) {
  PlayScreen screen(DataDir("slider"));
  if (!screen.started) {
    state.SkipWithError("the play screen does not start");
    return;
  }
  screen.RunIntoPlay();
  screen.engine.input().FeedKeyDown(tempo::Key::C);
  screen.RunFrames(1);
  if (!SettingWindow::settingWindow || !SettingWindow::settingWindow->IsOpening()) {
    state.SkipWithError("the settings window does not open");
    return;
  }
  screen.Pointer(kMusicHandleX, kMusicHandleY);
  screen.Press();
  screen.RunFrames(1);
  long saves = 0;
  const tempo::Lifetime subscriber;
  DataManager::saved.Add(subscriber, [&saves] { ++saves; });
  int frame = 0;
  for (auto _ : state) screen.DragFrame((frame++ / 15) % 2 == 0 ? -0.005f : 0.005f, 0);
  if (saves != static_cast<long>(state.iterations()))
    state.SkipWithError("a frame of the drag did not save once");
}
BENCHMARK(BM_PlayFrameSettingsSliderDrag);

}  // namespace
