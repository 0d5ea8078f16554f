#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/FontLibrary.hpp"
#include "backends/sdl/SdlOwned.hpp"
#include "platform/Log.hpp"
#include "platform/ui/Painter.hpp"

namespace tempo {

// The painter of both the window and the off-screen canvas, over any SDL renderer.
//
// Pictures are `<content>/pictures/NAME.png`, loaded on first use and kept as textures. A
// picture that is missing, does not load or is larger than kMaxPictureSide / kMaxPicturePixels
// is logged once, naming the file and the reason, and is drawn as a magenta placeholder from
// then on. A negative width or height mirrors the
// picture. Text is drawn white and tinted, centred vertically in its rectangle; the rendered
// lines are kept for the texts drawn lately, so a frame that repeats the last one renders none.
class SdlPainter : public Painter {
 public:
  // The renderer, content folder, fonts and log must outlive the painter.
  SdlPainter(SDL_Renderer* renderer, std::filesystem::path contentDir, FontLibrary& fonts,
             Log& log);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  Size OutputSize() const override;
  void Clear(Color color) override;
  void DrawImage(std::string_view sprite, const Rect& pixels, Color tint) override;
  void DrawText(std::string_view utf8, const Rect& pixels, float pixelHeight, Color color,
                TextAlign align) override;
  void DrawTriangles(std::string_view sprite, std::span<const PaintVertex> vertices,
                     std::span<const int> indices) override;
  std::optional<Size> PictureSize(std::string_view sprite) override;

  // The picture's texture, or nullptr when it was refused.
  SDL_Texture* Picture(std::string_view sprite);

 private:
  struct RenderedText {
    OwnedTexture texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastUse = 0;
  };

  OwnedTexture LoadPicture(std::string_view sprite);
  const RenderedText* RenderText(std::string_view utf8, int pixels, int wrapWidth, TextAlign align);
  void DropOldestText();
  void FillRect(const SDL_FRect& rect, Color color);

  SDL_Renderer* renderer_;
  std::filesystem::path picturesDir_;
  FontLibrary& fonts_;
  Log& log_;
  std::map<std::string, OwnedTexture, std::less<>> pictures_;
  std::unordered_map<std::string, RenderedText> texts_;
  std::uint64_t textUses_ = 0;
  std::vector<SDL_Vertex> vertices_;  // reused by every DrawTriangles
};

// The largest picture loaded: at most this many pixels on a side and in all (64 MiB once
// decoded). The size is read from the PNG's header before anything is decoded; a larger picture
// is refused like one that does not load.
inline constexpr std::uint32_t kMaxPictureSide = 8192;
inline constexpr std::uint64_t kMaxPicturePixels = 4096 * 4096;

// The colour of the placeholder of a picture that cannot be drawn.
inline constexpr Color kMissingPictureColor{1, 0, 1, 1};

}  // namespace tempo
