#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Painter.hpp"

namespace tempo {

class SdlPainter;

// One frame's picture as a list of drawing commands, recorded instead of drawn, so that the
// window can compare it with the frame before and draw again only where the two differ. Every
// command knows the pixels it may touch. Recording allocates nothing once the list has held a
// frame as large.
class DrawList final : public Painter {
 public:
  // The painter measures the texts (a text may outgrow its rectangle) and is drawn on later.
  explicit DrawList(SdlPainter& painter);

  // Empties the list for a new frame on an output of this size.
  void Begin(Size output);

  Size OutputSize() const override { return output_; }
  void Clear(Color color) override;
  void DrawImage(std::string_view sprite, const Rect& pixels, Color tint) override;
  using Painter::DrawText;
  void DrawText(std::string_view utf8, const Rect& pixels, const TextStyle& style) override;
  void DrawTriangles(std::string_view sprite, std::span<const PaintVertex> vertices,
                     std::span<const int> indices) override;
  // The painter's: a sliced picture (a bar filling up) is drawn in slices, as headless, rather
  // than stretched whole into a new copy at every width it passes.
  std::optional<Size> PictureSize(std::string_view sprite) override;

  // Draws the commands on the painter: all of them, or, within `area`, those that touch it.
  void Replay(std::optional<SDL_Rect> area) const;
  // Adds to `areas` the rectangles (output pixels) in which this picture may differ from
  // `before`'s, merged into a few; adds nothing when the two are the same picture.
  void ChangedAreas(const DrawList& before, std::vector<SDL_Rect>& areas) const;
  std::size_t size() const { return commands_.size(); }

 private:
  enum class Kind : std::uint8_t { Clear, Image, Text, Triangles };
  // A stretch of one of the list's arrays.
  struct Span {
    std::uint32_t at = 0;
    std::uint32_t count = 0;
  };
  struct Command {
    Kind kind = Kind::Clear;
    Rect rect;
    Color color;
    TextStyle style;  // its language is kept in `language`
    Span name;        // the sprite or the text, in chars_
    Span language;    // in chars_
    Span vertices;
    Span indices;
    SDL_Rect bounds{};  // every pixel the command may touch, within the output
  };

  Span Keep(std::string_view text);
  std::string_view View(Span span) const;
  void Add(Command command, const Rect& touched);
  bool Same(const Command& mine, const DrawList& other, const Command& theirs) const;
  void Draw(const Command& command, const std::optional<SDL_Rect>& area) const;

  SdlPainter& painter_;
  Size output_;
  std::vector<Command> commands_;
  std::string chars_;
  std::vector<PaintVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace tempo
