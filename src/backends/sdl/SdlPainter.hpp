#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/FontLibrary.hpp"
#include "backends/sdl/PictureBlit.hpp"
#include "backends/sdl/SdlOwned.hpp"
#include "platform/Log.hpp"
#include "platform/RecentlyUsedCache.hpp"
#include "platform/Result.hpp"
#include "platform/ui/Painter.hpp"

namespace tempo {

// The painter of both the window and the off-screen canvas, over any SDL renderer.
//
// Pictures are `<content>/pictures/NAME.png`, loaded on first use and kept as textures. A
// picture that is missing, does not load or is larger than kMaxPictureSide / kMaxPicturePixels
// is logged once, naming the file and the reason, and
// is drawn as a magenta placeholder from then on. A negative width or height mirrors the
// picture; a picture drawn at another size than its own is drawn from a copy stretched to that
// size once, so that drawing it again in part (clipped, where the window draws only what
// changed) gives the very pixels it gave drawn whole: SDL stretches a clipped copy from a
// slightly different part of the picture. Text is drawn white and tinted, centred vertically in its
// rectangle, in the face of its language; the rendered lines are kept for the texts drawn lately,
// so a frame that repeats the last one renders none. A one-line text (a text field's) is shifted
// left while it is wider than its rectangle, so that its end and the caret stay in view, and cut
// off at the rectangle.
//
// Triangles that make whole parallelograms of a picture in one tint (a rig's parts, a sliced
// bar) are drawn by the painter itself where the renderer draws into memory it can reach (SDL's
// software renderer, given the surface): filtered, with smooth edges, at a cost per pixel close
// to a copy's. Elsewhere SDL draws them, filtered by the GPU. A picture that is wholly opaque is
// copied without blending, which the software renderer does several times faster.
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
  using Painter::DrawText;
  void DrawText(std::string_view utf8, const Rect& pixels, const TextStyle& style) override;
  void DrawTriangles(std::string_view sprite, std::span<const PaintVertex> vertices,
                     std::span<const int> indices) override;
  std::optional<Size> PictureSize(std::string_view sprite) override;

  // The picture's texture, or nullptr when it was refused.
  SDL_Texture* Picture(std::string_view sprite);
  // Every pixel that DrawText with these arguments may touch lies inside (a text may outgrow
  // its rectangle); empty when it draws nothing.
  Rect TextBounds(std::string_view utf8, const Rect& pixels, const TextStyle& style);
  // What is drawn from now on is cut off outside `clip` (output pixels); nothing: the whole
  // output.
  void SetClip(std::optional<SDL_Rect> clip);
  // Fills the area with the colour, replacing what is there: a Clear within the area.
  void FillArea(const SDL_Rect& area, Color color);
  // Where the software renderer draws when no render target is set: the painter draws some
  // triangles into it itself (see above). Nothing, or a function giving nullptr: SDL draws all.
  void SetFrameSurface(std::function<SDL_Surface*()> frameSurface);

 private:
  struct RenderedText {
    // What was rendered: the text and how.
    std::string utf8;
    int pixels = 0;
    int wrapWidth = 0;
    TextAlign align = TextAlign::Left;
    TextFace face{};
    OwnedTexture texture;
    int width = 0;
    int height = 0;
  };

  // A text laid out: its rendering and where it goes, the caret, and whether it is cut off at
  // its box.
  struct PlacedText {
    const RenderedText* rendered = nullptr;
    SDL_FRect target{};
    std::optional<SDL_FRect> caret;
    std::optional<SDL_Rect> clip;
  };

  // A picture stretched to a size.
  struct StretchedPicture {
    std::string sprite;
    int width = 0;
    int height = 0;
    OwnedTexture texture;
  };

  // A picture known: its size, whether it was refused, whether every pixel is opaque, its
  // texture at its own size, and, once it has been drawn as triangles by the painter itself, its
  // premultiplied pixels. The texture goes once a copy stretched to the size it is drawn at
  // exists, unless it is drawn at its own size or by SDL's triangles too; it is loaded again when
  // a new size needs it. A picture only drawn as triangles by the painter has no texture.
  struct LoadedPicture {
    bool loaded = false;  // its file has been read once
    bool refused = false;
    int width = 0;
    int height = 0;
    bool opaque = false;
    OwnedTexture texture;
    bool keepsTexture = false;
    bool triedPixels = false;
    OwnedSurface premultiplied;
    PremultipliedPixels pixels;
  };

  LoadedPicture& Entry(std::string_view sprite);
  // Its size read (and its texture loaded) on first use; false when it is refused.
  bool Known(std::string_view sprite, LoadedPicture& picture);
  SDL_Texture* Texture(std::string_view sprite, LoadedPicture& picture);
  void LoadPicture(std::string_view sprite, LoadedPicture& picture);
  void Refuse(std::string_view sprite, LoadedPicture& picture, const std::string& problem);
  Result<std::string> ReadPicture(std::string_view sprite) const;
  Result<OwnedSurface> DecodePicture(std::string_view sprite, std::string_view bytes) const;
  Result<OwnedSurface> DecodePicture(std::string_view sprite) const;
  void Loaded(LoadedPicture& picture);
  const PremultipliedPixels* BlitPixels(std::string_view sprite);
  bool DrawPictureQuads(std::string_view sprite, std::span<const PaintVertex> vertices,
                        std::span<const int> indices);
  void DrawWithRenderer(std::string_view sprite, std::span<const PaintVertex> vertices,
                        std::span<const int> indices);
  SDL_Texture* Stretched(std::string_view sprite, LoadedPicture& picture, int width, int height);
  SDL_Texture* Stretch(SDL_Texture* picture, int width, int height);
  PlacedText PlaceText(std::string_view utf8, const Rect& pixels, const TextStyle& style);
  const RenderedText* RenderText(std::string_view utf8, int pixels, int wrapWidth, TextAlign align,
                                 TextFace face);
  // Sets the renderer's clip to clip_ cut down to `inner`; false when nothing is left of it.
  bool ApplyClip(const std::optional<SDL_Rect>& inner);
  void FillRect(const SDL_FRect& rect, Color color);

  SDL_Renderer* renderer_;
  std::filesystem::path picturesDir_;
  FontLibrary& fonts_;
  Log& log_;
  std::map<std::string, LoadedPicture, std::less<>> pictures_;
  RecentlyUsedCache<RenderedText> texts_;
  std::vector<SDL_Vertex> vertices_;  // reused by every DrawTriangles
  std::vector<PictureQuad> quads_;    // likewise
  std::function<SDL_Surface*()> frameSurface_;
  bool softwareRenderer_ = false;
  std::optional<SDL_Rect> clip_;
  RecentlyUsedCache<StretchedPicture> stretched_;
};

// The largest picture loaded: at most this many pixels on a side and in all (64 MiB once
// decoded). The size is read from the PNG's header before anything is decoded; a larger picture
// is refused like one that does not load.
inline constexpr std::uint32_t kMaxPictureSide = 8192;
inline constexpr std::uint64_t kMaxPicturePixels = 4096 * 4096;

// The colour of the placeholder of a picture that cannot be drawn.
inline constexpr Color kMissingPictureColor{1, 0, 1, 1};

}  // namespace tempo
