#include "backends/sdl/WindowFit.hpp"

#include <algorithm>

namespace tempo {

Size LargestPictureIn(const PixelRect& workArea, const WindowBorders& borders) {
  return {std::max(1, workArea.width - borders.left - borders.right),
          std::max(1, workArea.height - borders.top - borders.bottom)};
}

namespace {

// One axis: the picture's start, its window reaching `before` ahead of it and `after` beyond.
// When even the window cannot fit, its leading edge stays on the area (the title bar reachable).
int Inside(int start, int length, int before, int after, int areaStart, int areaLength) {
  const int lowest = areaStart + before;
  const int highest = areaStart + areaLength - after - length;
  return std::max(lowest, std::min(start, highest));
}

}  // namespace

PixelRect PlaceInside(const PixelRect& workArea, const WindowBorders& borders, int x, int y,
                      Size size) {
  return {Inside(x, size.width, borders.left, borders.right, workArea.x, workArea.width),
          Inside(y, size.height, borders.top, borders.bottom, workArea.y, workArea.height),
          size.width, size.height};
}

bool Overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace tempo
