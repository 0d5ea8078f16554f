#pragma once

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Engine.hpp"
#include "platform/FrameHost.hpp"

namespace tempo {

// The host as a run drives it, ended by SIGINT and SIGTERM as by closing the window: while one
// exists, either signal only sets a flag, and the frame that is running ends before the game is
// asked to quit, so the run ends through its quit handlers (the settings are saved) and with the
// status of a `quit`. A second signal of the same kind ends the process at once, for a frame
// that never ends. Only one may exist at a time; it puts the signals' former actions back.
class SignalQuitHost final : public FrameHost {
 public:
  SignalQuitHost(Engine& engine, FrameHost& host);
  ~SignalQuitHost() override;
  SignalQuitHost(const SignalQuitHost&) = delete;
  SignalQuitHost& operator=(const SignalQuitHost&) = delete;

  void RunFrame() override;
  void SetFrameSeconds(float seconds) override { host_.SetFrameSeconds(seconds); }
  void Resize(Size size) override { host_.Resize(size); }
  void SetFullscreen(bool fullscreen) override { host_.SetFullscreen(fullscreen); }
  Status SaveScreenshot(const std::filesystem::path& file) override {
    return host_.SaveScreenshot(file);
  }

 private:
  Engine& engine_;
  FrameHost& host_;
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
};

}  // namespace tempo
