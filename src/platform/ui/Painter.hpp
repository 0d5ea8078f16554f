#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/Display.hpp"
#include "platform/Math.hpp"

namespace tempo {

// A corner of a textured triangle, in output pixels (origin top-left, y down) with texture
// coordinates 0..1 across its picture.
struct PaintVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

enum class TextAlign { Left, Center, Right };

// What the platform's drawing asks of a backend: the window's renderer and the headless
// off-screen drawing both implement it, so both draw the same picture. Rectangles are in output
// pixels, origin top-left, y down; x, y is the top-left corner.
class Painter {
 public:
  virtual ~Painter() = default;

  virtual Size OutputSize() const = 0;
  // Fills the whole output (the letterbox bars and everything under the screen).
  virtual void Clear(Color color) = 0;
  // The picture named `sprite` stretched over `pixels`, tinted (multiplied) by `tint`; an empty
  // name fills the rectangle with the tint.
  virtual void DrawImage(std::string_view sprite, const Rect& pixels, Color tint) = 0;
  // UTF-8 text of the given pixel height, laid out inside `pixels`, wrapped at its width.
  virtual void DrawText(std::string_view utf8, const Rect& pixels, float pixelHeight, Color color,
                        TextAlign align) = 0;
  // Indexed triangles textured with `sprite` (plain colour when empty).
  virtual void DrawTriangles(std::string_view sprite, std::span<const PaintVertex> vertices,
                             std::span<const int> indices) = 0;
  // The picture's own size in pixels; nothing when it is not known or cannot be drawn.
  virtual std::optional<Size> PictureSize(std::string_view sprite) {
    (void)sprite;
    return std::nullopt;
  }
};

}  // namespace tempo
