// The cost of one frame's pointer event delivery over a busy screen: 500 elements in 20 rows
// under a canvas, every one an image that is told when the pointer comes and goes, every fifth a
// button. The pointer crosses a few elements every frame, so that hover changes in most frames,
// and presses and releases a button now and then.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

constexpr int kRows = 20;
constexpr int kColumns = 25;
constexpr float kCellWidth = 1920.0f / kColumns;
constexpr float kCellHeight = 1080.0f / kRows;
constexpr int kButtonEvery = 5;
// A press in one frame and its release in the next, every this many frames.
constexpr int kPressEvery = 15;
// Frames run before the measurement to check that the path does press buttons.
constexpr int kCheckFrames = 300;
// How far the pointer moves a frame, in window pixels: a quick sweep that crosses an element or
// two each frame (an element is 51 x 36 pixels in the 1280 x 720 window).
constexpr tempo::Vec2 kPointerStep{37, 11};

struct Counts {
  long enters = 0;
  long exits = 0;
  long clicks = 0;
};

void AddElement(tempo::Engine& engine, tempo::GameObject& row, int column, Counts& counts) {
  tempo::GameObject& element = engine.CreateObject("Element" + std::to_string(column), &row);
  auto& rect = element.AddComponent<tempo::RectTransform>();
  rect.anchoredPosition = {(column + 0.5f) * kCellWidth - 960, 0};
  // Smaller than the cell, so that the pointer also passes over gaps where nothing is hovered.
  rect.size = {kCellWidth - 8, kCellHeight - 8};
  element.AddComponent<tempo::Image>().sprite = "tile";
  auto& events = element.AddComponent<tempo::PointerEvents>();
  events.onPointerEnter.Add([&counts] { ++counts.enters; });
  events.onPointerExit.Add([&counts] { ++counts.exits; });
  if (column % kButtonEvery == 0)
    element.AddComponent<tempo::Button>().onClick.Add([&counts] { ++counts.clicks; });
}

void BuildScreen(tempo::Engine& engine, Counts& counts) {
  tempo::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<tempo::Canvas>();
  for (int r = 0; r < kRows; ++r) {
    tempo::GameObject& row = engine.CreateObject("Row" + std::to_string(r), &canvas);
    auto& rect = row.AddComponent<tempo::RectTransform>();
    rect.anchoredPosition = {0, 540 - (r + 0.5f) * kCellHeight};
    rect.size = {1920, kCellHeight};
    for (int c = 0; c < kColumns; ++c) AddElement(engine, row, c, counts);
  }
}

// Moves the pointer across the window, bouncing off its edges, and presses and releases now
// and then, as a player's input reaches the engine before a frame.
class PointerPath {
 public:
  void FeedNextFrame(tempo::Engine& engine) {
    const tempo::Size window = engine.display().windowSize();
    const bool releasing = frame_ % kPressEvery == 1;
    if (!releasing) {  // a player holds still for a click
      Step(position_.x, velocity_.x, static_cast<float>(window.width));
      Step(position_.y, velocity_.y, static_cast<float>(window.height));
    }
    tempo::Input& input = engine.input();
    input.FeedPointerPixels(position_);
    if (frame_ % kPressEvery == 0) input.FeedPrimaryDown();
    if (releasing) input.FeedPrimaryUp();
    ++frame_;
  }

 private:
  static void Step(float& position, float& velocity, float limit) {
    position += velocity;
    if (position < 0 || position >= limit) {
      velocity = -velocity;
      position += 2 * velocity;
    }
  }

  tempo::Vec2 position_{5, 5};
  tempo::Vec2 velocity_ = kPointerStep;
  long frame_ = 0;
};

struct Screen {
  Screen() {
    engine.RegisterScreen("Bench", [this](tempo::Engine& e) { BuildScreen(e, counts); });
    engine.StartWithScreen("Bench");
    engine.RunFrame(tempo::kFrameSeconds);  // every Start has run
  }

  // Ten seconds of frames, untimed, to make sure that the path does cross elements
  // and buttons; then the counts start again.
  bool DeliversEvents(benchmark::State& state) {
    for (int frame = 0; frame < kCheckFrames; ++frame) {
      pointer.FeedNextFrame(engine);
      engine.RunFrame(tempo::kFrameSeconds);
    }
    const bool delivers = counts.enters > 0 && counts.exits > 0 && counts.clicks > 0;
    if (!delivers) state.SkipWithError("the pointer's path delivers no hover changes or clicks");
    counts = {};
    return delivers;
  }

  void Report(benchmark::State& state) const {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["enters/frame"] = static_cast<double>(counts.enters) / frames;
    state.counters["clicks/frame"] = static_cast<double>(counts.clicks) / frames;
  }

  // Before the engine, so that the handlers' counts outlive the objects that hold them.
  Counts counts;
  PointerPath pointer;
  tempo::Engine engine;
};

// Delivery alone: the frame's input taken in, then the event system, as the engine's frame
// begins.
void BM_EventDelivery_500Elements(benchmark::State& state) {
  Screen screen;
  if (!screen.DeliversEvents(state)) return;
  for (auto _ : state) {
    screen.pointer.FeedNextFrame(screen.engine);
    screen.engine.input().BeginFrame();
    screen.engine.eventSystem().Process(screen.engine);
  }
  screen.Report(state);
}
BENCHMARK(BM_EventDelivery_500Elements)->Unit(benchmark::kMicrosecond);

// The whole engine frame over the same screen and input, for scale: delivery and everything
// after it.
void BM_EventDelivery_500ElementsWholeFrame(benchmark::State& state) {
  Screen screen;
  if (!screen.DeliversEvents(state)) return;
  for (auto _ : state) {
    screen.pointer.FeedNextFrame(screen.engine);
    screen.engine.RunFrame(tempo::kFrameSeconds);
  }
  screen.Report(state);
}
BENCHMARK(BM_EventDelivery_500ElementsWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
