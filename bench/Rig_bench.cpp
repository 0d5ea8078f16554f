#include <benchmark/benchmark.h>

#include <string>

#include "platform/FrameTime.hpp"
#include "platform/Json.hpp"
#include "platform/rig/RigLoader.hpp"
#include "platform/rig/SkeletonGraphic.hpp"

namespace {

constexpr int kBones = 30;

// A character-sized rig: 30 bones in a binary tree, one part per bone (plain and pictured parts
// interleaved, so that batches break), and a looping animation that keys every bone.
std::string ThirtyBoneRig() {
  tempo::Json bones = tempo::Json::array();
  tempo::Json parts = tempo::Json::array();
  tempo::Json timelines = tempo::Json::object();
  for (int i = 0; i < kBones; ++i) {
    const std::string name = "bone" + std::to_string(i);
    tempo::Json bone = {{"name", name}, {"position", {i == 0 ? 0 : 12, 6}}};
    if (i > 0) bone["parent"] = "bone" + std::to_string((i - 1) / 2);
    bones.push_back(bone);
    tempo::Json part = {{"bone", name}, {"size", {10, 4}}, {"offset", {5, 0}}, {"order", i}};
    part[i % 3 == 0 ? "color" : "sprite"] = i % 3 == 0 ? tempo::Json{0.5f, 0.4f, 0.3f} : "limb";
    parts.push_back(part);
    timelines[name] = {{{"time", 0}, {"rotation", 0}, {"position", {12, 6}}},
                       {{"time", 0.7f}, {"rotation", 20}, {"scale", 1.1f}},
                       {{"time", 2}, {"rotation", 0}, {"position", {12, 8}}, {"scale", 1}}};
  }
  tempo::Json rig = {{"bones", bones},
                     {"parts", parts},
                     {"animations", {{"B後", {{"duration", 2}, {"bones", timelines}}}}}};
  return rig.dump();
}

// Sums the vertices it is given and draws nothing.
class CountingPainter : public tempo::Painter {
 public:
  tempo::Size OutputSize() const override { return {1920, 1080}; }
  void Clear(tempo::Color) override {}
  void DrawImage(std::string_view, const tempo::Rect&, tempo::Color) override {}
  void DrawText(std::string_view, const tempo::Rect&, const tempo::TextStyle&) override {}
  void DrawTriangles(std::string_view, std::span<const tempo::PaintVertex> vertices,
                     std::span<const int>) override {
    vertexCount += static_cast<long>(vertices.size());
  }
  long vertexCount = 0;
};

void BM_RigAdvanceAndDraw30Bones(benchmark::State& state) {
  const auto loaded = tempo::LoadRig(ThirtyBoneRig(), "bench-rig.json");
  if (!loaded) {
    state.SkipWithError(loaded.error().c_str());
    return;
  }
  tempo::SkeletonGraphic graphic;
  graphic.SetRig(*loaded);
  graphic.player().SetAnimation("B後", true);
  graphic.player().SetTimeScale(1.3f);
  CountingPainter painter;
  const tempo::PaintPlacement placement{{660, 140, 600, 800}, 0.75f};
  for (auto _ : state) {
    graphic.player().Update(tempo::kFrameSeconds);
    graphic.Paint(painter, placement);
    benchmark::DoNotOptimize(painter.vertexCount);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["vertices/frame"] =
      static_cast<double>(painter.vertexCount) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RigAdvanceAndDraw30Bones);

// A rig of N keys on one bone, and of N bones with a key each: loading should grow with N, not
// with its square (the parser used to search the enclosing list after every object).
// Written out as text: an ordered JSON object of 100k keys is itself quadratic to build.
std::string RigOfKeys(int keys, bool boneEach) {
  std::string bones = R"({"name": "root"})";
  std::string timelines;
  for (int i = 0; i < keys; ++i) {
    const std::string key =
        R"({"time": )" + std::to_string(i) + R"(, "rotation": )" + std::to_string(i % 90) + "}";
    const std::string name = "b" + std::to_string(i);
    if (boneEach) {
      bones += R"(, {"name": ")" + name + R"(", "parent": "root"})";
      timelines += (i ? ", \"" : "\"") + name + "\": [" + key + "]";
    } else {
      timelines += (i ? ", " : "") + key;
    }
  }
  if (!boneEach) timelines = R"("root": [)" + timelines + "]";
  return R"({"bones": [)" + bones + R"(], "animations": {"a": {"duration": )" +
         std::to_string(keys) + R"(, "bones": {)" + timelines + "}}}}";
}

void LoadRigOfKeys(benchmark::State& state, bool boneEach) {
  const std::string text = RigOfKeys(static_cast<int>(state.range(0)), boneEach);
  for (auto _ : state) {
    const auto loaded = tempo::LoadRig(text, "keys.json");
    if (!loaded) state.SkipWithError(loaded.error().c_str());
    benchmark::DoNotOptimize(loaded ? loaded->get() : nullptr);
  }
  state.SetComplexityN(state.range(0));
}

void BM_LoadRig_KeysOnOneBone(benchmark::State& state) {
  LoadRigOfKeys(state, false);
}
BENCHMARK(BM_LoadRig_KeysOnOneBone)
    ->RangeMultiplier(4)
    ->Range(6250, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_LoadRig_OneKeyPerBone(benchmark::State& state) {
  LoadRigOfKeys(state, true);
}
BENCHMARK(BM_LoadRig_OneKeyPerBone)
    ->RangeMultiplier(4)
    ->Range(6250, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
