// The cost of running many tweens at once: 10,000 of them on 5,000 objects, each object fading
// its image and moving its rectangle, for long enough that none ends while it is measured.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

constexpr int kObjects = 5000;  // two tweens each
// Days of game time: a benchmark runs far fewer frames than that.
constexpr float kForever = 1e6f;

struct Animated {
  tempo::Image* image;
  tempo::RectTransform* rect;
};

void BuildScreen(tempo::Engine& engine) {
  tempo::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<tempo::RectTransform>().size = {1920, 1080};
  for (int i = 0; i < kObjects; ++i) {
    tempo::GameObject& object = engine.CreateObject("Element" + std::to_string(i), &canvas);
    object.AddComponent<tempo::RectTransform>();
    object.AddComponent<tempo::Image>();
  }
}

// A screen of kObjects elements under one canvas, each with a rectangle and an image.
std::vector<Animated> BuildElements(tempo::Engine& engine) {
  engine.RegisterScreen("Bench", BuildScreen);
  engine.StartWithScreen("Bench");
  std::vector<Animated> elements;
  for (const auto& object : engine.roots().front()->children()) {
    elements.push_back(
        {object->GetComponent<tempo::Image>(), object->GetComponent<tempo::RectTransform>()});
  }
  return elements;
}

void PlaySingleTweens(tempo::Engine& engine, const std::vector<Animated>& elements) {
  for (std::size_t i = 0; i < elements.size(); ++i) {
    auto& [image, rect] = elements[i];
    engine.tweens().Play(*image, image->FadeAlphaTo(0, kForever).Linear());
    const float x = static_cast<float>(i % 100) * 10;
    engine.tweens().Play(*rect, rect->MoveTo({x, 500}, kForever));
  }
}

// Each sequence fades and moves together, then fades and moves back: four tweens, two running.
void PlaySequences(tempo::Engine& engine, const std::vector<Animated>& elements) {
  for (std::size_t i = 0; i + 1 < elements.size(); i += 2) {
    auto& [image, rect] = elements[i];
    auto& [otherImage, otherRect] = elements[i + 1];
    tempo::Sequence sequence;
    sequence.Append(image->FadeAlphaTo(0, kForever))
        .Join(rect->MoveBy({300, 0}, kForever).Linear())
        .Append(otherImage->FadeAlphaTo(0, kForever))
        .Join(otherRect->MoveBy({0, 300}, kForever));
    engine.tweens().Play(*image, std::move(sequence));
  }
}

void CheckStillRunning(benchmark::State& state, tempo::Engine& engine, std::size_t expected) {
  if (engine.tweens().RunningCount() != expected)
    state.SkipWithError("tweens ended while they were measured");
}

void BM_TweensUpdate_10000(benchmark::State& state) {
  tempo::Engine engine;
  PlaySingleTweens(engine, BuildElements(engine));
  for (auto _ : state) engine.tweens().Update(tempo::kFrameSeconds);
  CheckStillRunning(state, engine, 2 * kObjects);
  state.SetItemsProcessed(state.iterations() * 2 * kObjects);
}
BENCHMARK(BM_TweensUpdate_10000)->Unit(benchmark::kMicrosecond);

// The same tweens inside a whole frame: the engine also walks the 10,001 components.
void BM_TweensFrame_10000(benchmark::State& state) {
  tempo::Engine engine;
  PlaySingleTweens(engine, BuildElements(engine));
  engine.RunFrame(tempo::kFrameSeconds);  // every component's Start
  for (auto _ : state) engine.RunFrame(tempo::kFrameSeconds);
  CheckStillRunning(state, engine, 2 * kObjects);
  state.SetItemsProcessed(state.iterations() * 2 * kObjects);
}
BENCHMARK(BM_TweensFrame_10000)->Unit(benchmark::kMicrosecond);

// 2,500 sequences of four tweens: 10,000 tweens, of which 5,000 have started.
void BM_SequencesUpdate_10000(benchmark::State& state) {
  tempo::Engine engine;
  PlaySequences(engine, BuildElements(engine));
  for (auto _ : state) engine.tweens().Update(tempo::kFrameSeconds);
  CheckStillRunning(state, engine, kObjects / 2);
  state.SetItemsProcessed(state.iterations() * 2 * kObjects);
}
BENCHMARK(BM_SequencesUpdate_10000)->Unit(benchmark::kMicrosecond);

}  // namespace
