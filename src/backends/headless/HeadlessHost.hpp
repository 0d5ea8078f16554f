#pragma once

#include "platform/Engine.hpp"

namespace tempo {

// Runs an engine without a window: every frame lasts a fixed, scriptable duration and frames
// run as fast as the machine allows. Window size requests are granted at once, as a desktop
// window manager would.
class HeadlessHost {
 public:
  HeadlessHost(Engine& engine, float frameSeconds) : engine_(engine), frameSeconds_(frameSeconds) {
    engine.display().SetWindowRequestHandler([this](Size size) { Resize(size); });
  }
  ~HeadlessHost() { engine_.display().SetWindowRequestHandler(nullptr); }
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  void SetFrameSeconds(float seconds) { frameSeconds_ = seconds; }
  float frameSeconds() const { return frameSeconds_; }
  void Resize(Size size) { engine_.display().ReportWindowSize(size); }
  void RunFrame();

 private:
  Engine& engine_;
  float frameSeconds_;
};

}  // namespace tempo
