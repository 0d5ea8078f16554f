#pragma once

#include "platform/Display.hpp"

namespace tempo {

// A rectangle of desktop pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What the window manager draws around the window's picture: its title bar and frame.
struct WindowBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// The largest picture whose window, borders included, fits into the work area.
Size LargestPictureIn(const PixelRect& workArea, const WindowBorders& borders);

// Where a picture of `size` (already no larger than LargestPictureIn) goes so that its window,
// borders included, lies wholly in the work area, moved as little as it can be from `place`
// (the picture's top-left corner, x and y).
PixelRect PlaceInside(const PixelRect& workArea, const WindowBorders& borders, int x, int y,
                      Size size);

// Whether the two rectangles share any pixel.
bool Overlaps(const PixelRect& a, const PixelRect& b);

}  // namespace tempo
