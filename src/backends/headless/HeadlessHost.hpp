#pragma once

#include <filesystem>
#include <memory>

#include "backends/headless/OffscreenCanvas.hpp"
#include "platform/Engine.hpp"
#include "platform/FrameHost.hpp"

namespace tempo {

class FontLibrary;

// Runs an engine without a window: every frame lasts a fixed, scriptable duration and frames
// run as fast as the machine allows. Window size requests are granted at once, as a desktop
// window manager would. Nothing is drawn until a screenshot asks for it; then the screen is
// drawn off-screen at the window size, with the pictures of the content folder.
class HeadlessHost final : public FrameHost {
 public:
  HeadlessHost(Engine& engine, float frameSeconds, std::filesystem::path contentDir = {});
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  void RunFrame() override;
  void SetFrameSeconds(float seconds) override { frameSeconds_ = seconds; }
  void Resize(Size size) override { engine_.display().ReportWindowSize(size); }
  void SetFullscreen(bool fullscreen) override;
  Status SaveScreenshot(const std::filesystem::path& file) override;

 private:
  Engine& engine_;
  float frameSeconds_;
  Size windowedSize_;  // the window's size before full screen
  std::filesystem::path contentDir_;
  std::shared_ptr<FontLibrary> fonts_;  // kept across canvases: fonts do not depend on the size
  std::unique_ptr<OffscreenCanvas> canvas_;
};

}  // namespace tempo
