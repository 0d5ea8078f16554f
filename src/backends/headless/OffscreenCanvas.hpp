#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Log.hpp"
#include "platform/Result.hpp"
#include "platform/ui/Painter.hpp"

namespace tempo {

class FontLibrary;

struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// The window's picture drawn in memory by SDL's software renderer: no window and no video
// device, so it works on a machine without a display, and its painter is the window's painter,
// so it draws the same picture. The pixels are opaque, as a window's are.
class OffscreenCanvas {
 public:
  // The largest side drawn: 256 MiB of pixels at kMaxSide x kMaxSide.
  static constexpr int kMaxSide = 8192;

  // Refused when the pixels cannot be had (a side beyond kMaxSide, a size beyond memory); never
  // null. The fonts may be shared with other canvases; pictures come from `contentDir`/pictures.
  static Result<std::unique_ptr<OffscreenCanvas>> Create(Size size,
                                                         const std::filesystem::path& contentDir,
                                                         std::shared_ptr<FontLibrary> fonts,
                                                         Log& log);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  Size size() const { return size_; }
  Painter& painter();

  // What has been drawn so far; outside the canvas, all zero.
  Rgba8 PixelAt(int x, int y);
  // Writes what has been drawn so far as a PNG file. Returns what went wrong, or nothing.
  Status SavePng(const std::filesystem::path& file);

 private:
  struct Target;
  OffscreenCanvas(Size size, std::unique_ptr<Target> target);
  void Flush();

  Size size_;
  std::unique_ptr<Target> target_;
};

}  // namespace tempo
