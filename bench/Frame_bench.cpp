// The cost of one whole frame of a busy screen: 1,000 elements in 10 panels under a canvas, each
// with a rectangle, an image and a small component that moves it every frame.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

constexpr int kPanels = 10;
constexpr int kElementsPerPanel = 100;
constexpr float kForever = 1e6f;

// Bounces its rectangle up and down between two heights, as a screen's small animated
// decorations do.
class Bouncer : public tempo::ComponentOf<Bouncer> {
 public:
  std::string_view TypeName() const override { return "Bouncer"; }

  void Awake() override {
    rect_ = tempo::HandleTo(gameObject().GetComponent<tempo::RectTransform>());
  }

  void Update() override {
    tempo::RectTransform* rect = rect_.Get();
    if (!rect) return;
    float& y = rect->anchoredPosition.y;
    y += speed_ * engine().time().deltaTime;
    if (y > 400 || y < -400) speed_ = -speed_;
  }

 private:
  tempo::Handle<tempo::RectTransform> rect_;
  float speed_ = 120;
};

// Loops forever, a frame at a time, as a screen's waiting routines do.
tempo::Routine Blink(tempo::Image& image) {
  for (int frame = 0;; ++frame) {
    image.color.r = (frame / 15) % 2 == 0 ? 1.0f : 0.5f;
    co_await tempo::NextFrame{};
  }
}

void BuildScreen(tempo::Engine& engine) {
  tempo::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<tempo::RectTransform>().size = {1920, 1080};
  for (int p = 0; p < kPanels; ++p) {
    tempo::GameObject& panel = engine.CreateObject("Panel" + std::to_string(p), &canvas);
    panel.AddComponent<tempo::RectTransform>().size = {1920, 100};
    for (int i = 0; i < kElementsPerPanel; ++i) {
      tempo::GameObject& element = engine.CreateObject("Element" + std::to_string(i), &panel);
      element.AddComponent<tempo::RectTransform>().anchoredPosition = {i * 19.0f - 950, 0};
      element.AddComponent<tempo::Image>();
      element.AddComponent<Bouncer>();
    }
  }
}

// The screen after its first frame, so that every Start has run.
void StartScreen(tempo::Engine& engine) {
  engine.RegisterScreen("Bench", BuildScreen);
  engine.StartWithScreen("Bench");
  engine.RunFrame(tempo::kFrameSeconds);
}

template <class Visit>
void ForEachElement(tempo::Engine& engine, Visit visit) {
  for (const auto& panel : engine.roots().front()->children()) {
    for (const auto& element : panel->children()) visit(*element);
  }
}

void BM_Frame_1000Objects(benchmark::State& state) {
  tempo::Engine engine;
  StartScreen(engine);
  for (auto _ : state) engine.RunFrame(tempo::kFrameSeconds);
  state.SetItemsProcessed(state.iterations() * kPanels * kElementsPerPanel);
}
BENCHMARK(BM_Frame_1000Objects)->Unit(benchmark::kMicrosecond);

// The same screen with a fade running on every image and a routine on every tenth element.
void BM_Frame_1000ObjectsWithTweensAndRoutines(benchmark::State& state) {
  tempo::Engine engine;
  StartScreen(engine);
  int index = 0;
  ForEachElement(engine, [&](tempo::GameObject& element) {
    auto& image = *element.GetComponent<tempo::Image>();
    engine.tweens().Play(image, image.FadeAlphaTo(0, kForever));
    if (index++ % 10 == 0) engine.routines().Start(image, Blink(image));
  });
  for (auto _ : state) engine.RunFrame(tempo::kFrameSeconds);
  if (engine.tweens().RunningCount() != kPanels * kElementsPerPanel)
    state.SkipWithError("tweens ended while they were measured");
  state.SetItemsProcessed(state.iterations() * kPanels * kElementsPerPanel);
}
BENCHMARK(BM_Frame_1000ObjectsWithTweensAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
