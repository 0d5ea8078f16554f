#pragma once

// Small components for the engine core's tests: they write what happens to them into a log that
// the test owns, so a test can read back the exact order of lifecycle steps, updates, tween
// writes and routine resumptions.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/HeadlessAudioDevice.hpp"
#include "platform/Engine.hpp"
#include "platform/Listeners.hpp"

namespace coretest {

using CallLog = std::vector<std::string>;

// One frame at the game's rate: the step that tests run their frames by.
inline constexpr float kFrame = tempo::kFrameSeconds;

// Writes "<label>.<Step>" for every lifecycle step (Update only when asked), and runs the
// optional hooks after writing, so a test can act from inside a step.
class Recorder : public tempo::ComponentOf<Recorder> {
 public:
  using Hook = std::function<void(Recorder&)>;

  std::string_view TypeName() const override { return "Recorder"; }

  CallLog* log = nullptr;
  std::string label;
  bool logUpdates = false;
  int count = 0;  // a plain field, for checking copies
  Hook onAwake, onStart, onUpdate;

  void Awake() override { Step("Awake", onAwake); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Step("Start", onStart); }
  void Update() override {
    if (logUpdates) Write("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }
  void OnApplicationQuit() override { Write("OnApplicationQuit"); }

  void Write(std::string_view what) const {
    if (log) log->push_back(label + "." + std::string(what));
  }

 private:
  void Step(std::string_view what, const Hook& hook) {
    Write(what);
    if (hook) hook(*this);
  }
};

// A float for tweens to drive; every write by a tween is logged when a log is given.
class Probe : public tempo::ComponentOf<Probe> {
 public:
  std::string_view TypeName() const override { return "Probe"; }

  float value = 0;
  CallLog* log = nullptr;

  tempo::TweenSpec To(float end, float seconds);
  tempo::TweenSpec By(float distance, float seconds);
};

inline const tempo::TweenProperty kProbeValue{"value",
                                              [](tempo::Component& c) {
                                                return tempo::Vec2{static_cast<Probe&>(c).value, 0};
                                              },
                                              [](tempo::Component& c, tempo::Vec2 v) {
                                                auto& probe = static_cast<Probe&>(c);
                                                probe.value = v.x;
                                                if (probe.log) probe.log->push_back("tween");
                                              }};

inline tempo::TweenSpec Probe::To(float end, float seconds) {
  return tempo::TweenSpec::Of(*this, kProbeValue, {end, 0}, false, seconds);
}

inline tempo::TweenSpec Probe::By(float distance, float seconds) {
  return tempo::TweenSpec::Of(*this, kProbeValue, {distance, 0}, true, seconds);
}

// An object with a Recorder, under parent or as a root of the screen being built.
inline Recorder& AddRecorder(tempo::Engine& engine, CallLog& log, std::string label,
                             tempo::GameObject* parent = nullptr) {
  auto& recorder = engine.CreateObject(label, parent).AddComponent<Recorder>();
  recorder.log = &log;
  recorder.label = std::move(label);
  return recorder;
}

inline Recorder* FindRecorder(const tempo::Engine& engine, std::string_view label) {
  std::vector<const tempo::GameObject*> stack;
  for (const auto* list : {&engine.kept(), &engine.roots()}) {
    for (const auto& root : *list) stack.push_back(root.get());
  }
  while (!stack.empty()) {
    const tempo::GameObject* object = stack.back();
    stack.pop_back();
    auto* recorder = object->GetComponent<Recorder>();
    if (recorder && recorder->label == label) return recorder;
    for (const auto& child : object->children()) stack.push_back(child.get());
  }
  return nullptr;
}

inline void RunFrames(tempo::Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
}

// Puts the engine on a headless audio device, and gives the device for reading its channels.
inline tempo::HeadlessAudioDevice& UseHeadlessAudio(tempo::Engine& engine) {
  auto owned = std::make_unique<tempo::HeadlessAudioDevice>();
  tempo::HeadlessAudioDevice& device = *owned;
  engine.SetAudio(std::move(owned));
  return device;
}

// Collects the error lines of one engine's log, for as long as it lives.
struct ErrorLines {
  explicit ErrorLines(tempo::Engine& engine) {
    engine.log().sinks().Add(life, [this](tempo::LogLevel level, std::string_view text) {
      if (level == tempo::LogLevel::Error) lines.emplace_back(text);
    });
  }
  ErrorLines(const ErrorLines&) = delete;  // the sink holds on to this very object
  std::vector<std::string> lines;
  tempo::Lifetime life;  // last: the sink goes first
};

}  // namespace coretest
