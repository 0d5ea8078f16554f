/*
 * Forwards or holds window size requests, and converts between window pixels and viewport
 * fractions.
 */
#include "platform/Display.hpp"

namespace tempo {

void Display::RequestWindowSize(Size size) {
  if (requestHandler_) return requestHandler_(size);
  // A later request replaces one not yet taken.
  requested_ = size;
}

std::optional<Size> Display::TakeWindowRequest() {
  auto request = requested_;
  requested_.reset();
  return request;
}

Vec2 Display::PixelsToView(Vec2 pixels) const {
  const float nx = pixels.x / static_cast<float>(window_.width);
  // Pixel y runs down and view y up: in a 720-high window, pixel y 180 gives 0.75.
  const float ny = 1.0f - pixels.y / static_cast<float>(window_.height);
  return {(nx - viewport_.x) / viewport_.width, (ny - viewport_.y) / viewport_.height};
}

Vec2 Display::ViewToPixels(Vec2 view) const {
  const float nx = viewport_.x + view.x * viewport_.width;
  const float ny = viewport_.y + view.y * viewport_.height;
  return {nx * static_cast<float>(window_.width), (1.0f - ny) * static_cast<float>(window_.height)};
}

}  // namespace tempo
