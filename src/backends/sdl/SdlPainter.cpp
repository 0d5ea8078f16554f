#include "backends/sdl/SdlPainter.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "backends/sdl/PicturePixels.hpp"
#include "backends/sdl/PngDecode.hpp"
#include "backends/sdl/TextWrap.hpp"
#include "platform/Files.hpp"

namespace tempo {

namespace {

// Text textures kept for reuse; a screen shows far fewer texts than this at once.
constexpr std::size_t kMaxRenderedTexts = 128;
// Stretched copies of pictures kept (a screen draws a few dozen pictures, each at one size), and
// the memory they may take: six full-screen pictures at 1920 x 1080. While the window is dragged
// to new sizes the oldest go first.
constexpr std::size_t kMaxStretchedPictures = 64;
constexpr std::size_t kMaxStretchedBytes = 48u << 20;
// Beyond this a text would outgrow any window (the font library's largest size too).
constexpr long kMaxTextPixels = 512;

Uint8 ToByte(float channel) {
  if (!(channel > 0)) return 0;  // NaN included
  if (channel >= 1) return 255;
  return static_cast<Uint8>(std::lround(channel * 255));
}

SDL_Color ToSdlColor(Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void Tint(SDL_Texture* texture, Color tint) {
  const SDL_Color c = ToSdlColor(tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

// A rectangle with a negative width or height turned the right way round, and which way the
// picture must then be mirrored to stay as laid out.
struct Placed {
  SDL_FRect rect;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  bool Empty() const { return !(rect.w > 0 && rect.h > 0); }
};

Placed Place(const Rect& pixels) {
  Placed placed{{pixels.x, pixels.y, pixels.width, pixels.height}};
  int flip = SDL_FLIP_NONE;
  if (placed.rect.w < 0) {
    placed.rect.x += placed.rect.w;
    placed.rect.w = -placed.rect.w;
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (placed.rect.h < 0) {
    placed.rect.y += placed.rect.h;
    placed.rect.h = -placed.rect.h;
    flip |= SDL_FLIP_VERTICAL;
  }
  placed.flip = static_cast<SDL_RendererFlip>(flip);
  return placed;
}

bool HasVisibleCharacter(std::string_view utf8) {
  return std::any_of(utf8.begin(), utf8.end(),
                     [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; });
}

Color Placeholder(float alpha) {
  Color color = kMissingPictureColor;
  color.a = alpha;
  return color;
}

float AlignedX(const SDL_FRect& box, int width, TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return box.x + (box.w - static_cast<float>(width)) / 2;
    case TextAlign::Right:
      return box.x + box.w - static_cast<float>(width);
    case TextAlign::Left:
      break;
  }
  return box.x;
}

bool Near(Vec2 a, Vec2 b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

bool SameSdlColor(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The triangles as parallelograms in `tint`, into `quads`; false when they are not all such.
bool CollectQuads(std::span<const PaintVertex> vertices, std::span<const int> indices,
                  SDL_Color tint, std::vector<PictureQuad>& quads) {
  quads.clear();
  const auto count = static_cast<int>(vertices.size());
  for (std::size_t i = 0; i < indices.size(); i += 6) {
    const int* k = indices.data() + i;
    if (k[3] != k[0] || k[4] != k[2]) return false;
    for (int j : {0, 1, 2, 5}) {
      if (k[j] < 0 || k[j] >= count) return false;
      if (!SameSdlColor(ToSdlColor(vertices[static_cast<std::size_t>(k[j])].color), tint))
        return false;
    }
    const PaintVertex& a = vertices[static_cast<std::size_t>(k[0])];
    const PaintVertex& b = vertices[static_cast<std::size_t>(k[1])];
    const PaintVertex& c = vertices[static_cast<std::size_t>(k[2])];
    const PaintVertex& d = vertices[static_cast<std::size_t>(k[5])];
    // b and d on either side of the diagonal a-c, as in a parallelogram.
    if (!Near(a.position + c.position, b.position + d.position, 0.01f) ||
        !Near(a.uv + c.uv, b.uv + d.uv, 1e-4f))
      return false;
    quads.push_back({a.position, b.position, d.position, a.uv, b.uv, d.uv});
  }
  return true;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::filesystem::path contentDir, FontLibrary& fonts,
                       Log& log)
    : renderer_(renderer),
      picturesDir_(std::move(contentDir) / "pictures"),
      fonts_(fonts),
      log_(log),
      texts_(kMaxRenderedTexts),
      stretched_(kMaxStretchedPictures, kMaxStretchedBytes) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  softwareRenderer_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software";
}

void SdlPainter::SetFrameSurface(std::function<SDL_Surface*()> frameSurface) {
  frameSurface_ = std::move(frameSurface);
}

SdlPainter::~SdlPainter() = default;

Size SdlPainter::OutputSize() const {
  Size size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

void SdlPainter::Clear(Color color) {
  const SDL_Color c = ToSdlColor(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlPainter::FillArea(const SDL_Rect& area, Color color) {
  const SDL_Color c = ToSdlColor(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &area);
}

void SdlPainter::FillRect(const SDL_FRect& rect, Color color) {
  const SDL_Color c = ToSdlColor(color);
  // An opaque fill covers what lies below whatever the blend; unblended, the software renderer
  // fills it as a plain rectangle instead of blending every pixel, several times faster.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &rect);
}

// --- pictures

void SdlPainter::DrawImage(std::string_view sprite, const Rect& pixels, Color tint) {
  const Placed placed = Place(pixels);
  if (placed.Empty() || !(tint.a > 0)) return;
  if (sprite.empty()) return FillRect(placed.rect, tint);
  LoadedPicture& picture = Entry(sprite);
  if (!Known(sprite, picture)) return FillRect(placed.rect, Placeholder(tint.a));
  // The whole pixels the renderer covers: it cuts the corner and the size down apart.
  const int width = static_cast<int>(placed.rect.w);
  const int height = static_cast<int>(placed.rect.h);
  if (width < 1 || height < 1) return;
  SDL_Texture* texture = Stretched(sprite, picture, width, height);
  if (!texture) return FillRect(placed.rect, Placeholder(tint.a));
  Tint(texture, tint);
  // An opaque picture covers what lies below whatever the blend: unblended it is a plain copy.
  const bool covers = picture.opaque && ToByte(tint.a) == 255;
  SDL_SetTextureBlendMode(texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (placed.flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &placed.rect);
  } else {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &placed.rect, 0, nullptr, placed.flip);
  }
}

// The picture itself when it is drawn at its own size; else its copy of that size, made on first
// use (when the copy cannot be made, the picture itself, stretched as it is drawn); nothing when
// the picture cannot be loaded again.
SDL_Texture* SdlPainter::Stretched(std::string_view sprite, LoadedPicture& picture, int width,
                                   int height) {
  if (picture.width == width && picture.height == height) {
    picture.keepsTexture = true;
    return Texture(sprite, picture);
  }
  const std::size_t hash = std::hash<std::string_view>{}(sprite) ^
                           (static_cast<std::size_t>(width) * 0x9E3779B97F4A7C15ull) ^
                           (static_cast<std::size_t>(height) << 24);
  const StretchedPicture* kept = stretched_.Find(hash, [&](const StretchedPicture& copy) {
    return copy.width == width && copy.height == height && copy.sprite == sprite;
  });
  if (kept) return kept->texture.get();
  SDL_Texture* own = Texture(sprite, picture);
  if (!own) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  OwnedTexture copy;
  if (stretched_.Fits(bytes)) {
    // The oldest copies go before the new one is made, so that the two never take memory at once.
    stretched_.MakeRoom(bytes);
    copy.reset(Stretch(own, width, height));
  }
  if (!copy) {
    picture.keepsTexture = true;
    return own;
  }
  // The copy is all that is drawn at this size: the picture's own pixels are not kept for it.
  if (!picture.keepsTexture) picture.texture.reset();
  SDL_Texture* raw = copy.get();
  stretched_.Add(hash, {std::string(sprite), width, height, std::move(copy)}, bytes);
  return raw;
}

// Drawn whole into a texture of the size, with the picture's own alpha, as a copy to the screen
// would stretch it.
SDL_Texture* SdlPainter::Stretch(SDL_Texture* picture, int width, int height) {
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) return nullptr;
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  bool drawn = SDL_SetRenderTarget(renderer_, copy) == 0;
  if (drawn) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    Tint(picture, {1, 1, 1, 1});
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    drawn = SDL_RenderCopy(renderer_, picture, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
  }
  ApplyClip(std::nullopt);
  if (!drawn) SDL_DestroyTexture(copy);
  return drawn ? copy : nullptr;
}

SdlPainter::LoadedPicture& SdlPainter::Entry(std::string_view sprite) {
  auto found = pictures_.find(sprite);
  if (found == pictures_.end())
    found = pictures_.emplace(std::string(sprite), LoadedPicture()).first;
  return found->second;
}

bool SdlPainter::Known(std::string_view sprite, LoadedPicture& picture) {
  if (!picture.loaded) LoadPicture(sprite, picture);
  return !picture.refused;
}

SDL_Texture* SdlPainter::Texture(std::string_view sprite, LoadedPicture& picture) {
  if (!picture.texture && !picture.refused) LoadPicture(sprite, picture);
  return picture.texture.get();
}

// SDL draws from the texture itself wherever it is asked for here: it is kept from now on.
SDL_Texture* SdlPainter::Picture(std::string_view sprite) {
  LoadedPicture& picture = Entry(sprite);
  picture.keepsTexture = true;
  return Texture(sprite, picture);
}

void SdlPainter::Refuse(std::string_view sprite, LoadedPicture& picture,
                        const std::string& problem) {
  picture.loaded = true;
  picture.refused = true;
  picture.texture.reset();
  log_.Error("cannot draw the picture \"" + std::string(sprite) + "\": " + problem +
             "; a magenta placeholder stands in for it");
}

Result<std::string> SdlPainter::ReadPicture(std::string_view sprite) const {
  const std::filesystem::path file = picturesDir_ / (std::string(sprite) + ".png");
  auto refuse = [&](const std::string& what) { return Failure{file.string() + " " + what}; };
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return refuse("does not exist");
  Result<std::string> bytes = ReadFile(file);  // a regular file only, never a FIFO
  if (!bytes) return refuse("cannot be read (" + bytes.error() + ")");
  if (const Status header = CheckPngHeader(*bytes, kMaxPictureSide, kMaxPicturePixels); !header)
    return refuse(header.error());
  if (bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return refuse("is too large a file");
  return bytes;
}

Result<OwnedSurface> SdlPainter::DecodePicture(std::string_view sprite,
                                               std::string_view bytes) const {
  OwnedSurface surface(
      IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG"));
  if (!surface)
    return Failure{(picturesDir_ / (std::string(sprite) + ".png")).string() +
                   " is not a readable PNG picture: " + IMG_GetError()};
  return surface;
}

Result<OwnedSurface> SdlPainter::DecodePicture(std::string_view sprite) const {
  const Result<std::string> bytes = ReadPicture(sprite);
  if (!bytes) return Failure{bytes.error()};
  return DecodePicture(sprite, *bytes);
}

void SdlPainter::LoadPicture(std::string_view sprite, LoadedPicture& picture) {
  const Result<std::string> bytes = ReadPicture(sprite);
  if (!bytes) return Refuse(sprite, picture, bytes.error());
  if (softwareRenderer_) {
    picture.texture = PlainPngTexture(renderer_, *bytes, picture.opaque);
    if (picture.texture) {
      SDL_QueryTexture(picture.texture.get(), nullptr, nullptr, &picture.width, &picture.height);
      return Loaded(picture);
    }
  }
  const Result<OwnedSurface> decodedOrNot = DecodePicture(sprite, *bytes);
  if (!decodedOrNot) return Refuse(sprite, picture, decodedOrNot.error());
  const OwnedSurface& decoded = *decodedOrNot;
  OwnedSurface converted = PictureForTexture(decoded.get(), picture.opaque);
  if (!converted && !picture.opaque)
    return Refuse(sprite, picture,
                  picturesDir_.string() + "/" + std::string(sprite) +
                      ".png cannot be converted: " + SDL_GetError());
  SDL_Surface* surface = converted ? converted.get() : decoded.get();
  picture.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
  if (!picture.texture)
    return Refuse(sprite, picture,
                  picturesDir_.string() + "/" + std::string(sprite) +
                      ".png does not fit into a texture: " + SDL_GetError());
  picture.width = surface->w;
  picture.height = surface->h;
  Loaded(picture);
}

void SdlPainter::Loaded(LoadedPicture& picture) {
  picture.loaded = true;
  SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(picture.texture.get(), SDL_ScaleModeLinear);
}

// Decoded on first use for this alone: a picture drawn only as triangles by the painter needs
// no texture.
const PremultipliedPixels* SdlPainter::BlitPixels(std::string_view sprite) {
  LoadedPicture& picture = Entry(sprite);
  if (picture.refused) return nullptr;
  if (!picture.triedPixels) {
    picture.triedPixels = true;
    const Result<OwnedSurface> decoded = DecodePicture(sprite);
    if (!decoded) {
      if (!picture.loaded) Refuse(sprite, picture, decoded.error());
      return nullptr;
    }
    const OwnedSurface& surface = *decoded;
    if (!picture.loaded) {
      picture.loaded = true;
      picture.width = surface->w;
      picture.height = surface->h;
    }
    picture.premultiplied = Premultiplied(surface.get());
    if (SDL_Surface* p = picture.premultiplied.get())
      picture.pixels = {static_cast<const std::uint32_t*>(p->pixels) + p->pitch / 4 + 1, p->w - 2,
                        p->h - 2, p->pitch / 4};
  }
  return picture.premultiplied ? &picture.pixels : nullptr;
}

// --- text

void SdlPainter::DrawText(std::string_view utf8, const Rect& pixels, const TextStyle& style) {
  const PlacedText placed = PlaceText(utf8, pixels, style);
  if (!placed.rendered && !placed.caret) return;
  if (ApplyClip(placed.clip)) {
    if (placed.rendered) {
      Tint(placed.rendered->texture.get(), style.color);
      SDL_RenderCopyF(renderer_, placed.rendered->texture.get(), nullptr, &placed.target);
    }
    if (placed.caret) FillRect(*placed.caret, style.color);
  }
  if (placed.clip) ApplyClip(std::nullopt);
}

Rect SdlPainter::TextBounds(std::string_view utf8, const Rect& pixels, const TextStyle& style) {
  const PlacedText placed = PlaceText(utf8, pixels, style);
  if (placed.clip) {
    const SDL_Rect& c = *placed.clip;
    return {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
            static_cast<float>(c.h)};
  }
  SDL_FRect bounds = placed.rendered ? placed.target : SDL_FRect{};
  if (placed.caret) {
    if (!placed.rendered) bounds = *placed.caret;
    const float right = std::max(bounds.x + bounds.w, placed.caret->x + placed.caret->w);
    const float bottom = std::max(bounds.y + bounds.h, placed.caret->y + placed.caret->h);
    bounds.x = std::min(bounds.x, placed.caret->x);
    bounds.y = std::min(bounds.y, placed.caret->y);
    bounds.w = right - bounds.x;
    bounds.h = bottom - bounds.y;
  }
  return {bounds.x, bounds.y, bounds.w, bounds.h};
}

SdlPainter::PlacedText SdlPainter::PlaceText(std::string_view utf8, const Rect& pixels,
                                             const TextStyle& style) {
  PlacedText placed;
  const long size = std::lround(style.pixelHeight);
  if (!(style.color.a > 0) || size < 1 || size > kMaxTextPixels) return placed;
  const SDL_FRect box = Place(pixels).rect;
  const TextFace face = FaceOfLanguage(style.language);
  const int pixelSize = static_cast<int>(size);
  const int wrapWidth = style.oneLine ? 0 : std::max(0, static_cast<int>(box.w));
  if (HasVisibleCharacter(utf8))
    placed.rendered = RenderText(utf8, pixelSize, wrapWidth, style.align, face);
  const float width = placed.rendered ? static_cast<float>(placed.rendered->width) : 0;
  const float caretWidth = style.caret ? std::max(1.0f, std::round(style.pixelHeight / 16)) : 0;
  float x = AlignedX(box, static_cast<int>(width + caretWidth), style.align);
  // The end stays in view: a line too long for its box shows its last characters.
  if (style.oneLine && width + caretWidth > box.w) x = box.x + box.w - caretWidth - width;
  x = std::round(x);
  if (placed.rendered) {
    // Whole pixels keep the glyphs as sharp as they were rendered.
    const auto height = static_cast<float>(placed.rendered->height);
    placed.target = {x, std::round(box.y + (box.h - height) / 2), width, height};
  }
  if (style.caret) {
    TTF_Font* font = fonts_.FontOfSize(pixelSize, face);
    const float line = font ? static_cast<float>(TTF_FontHeight(font)) : style.pixelHeight;
    placed.caret = SDL_FRect{x + width, std::round(box.y + (box.h - line) / 2), caretWidth, line};
  }
  if (style.oneLine) {
    const int left = static_cast<int>(std::floor(box.x));
    const int top = static_cast<int>(std::floor(box.y));
    placed.clip = SDL_Rect{left, top, static_cast<int>(std::ceil(box.x + box.w)) - left,
                           static_cast<int>(std::ceil(box.y + box.h)) - top};
  }
  return placed;
}

void SdlPainter::SetClip(std::optional<SDL_Rect> clip) {
  clip_ = clip;
  ApplyClip(std::nullopt);
}

bool SdlPainter::ApplyClip(const std::optional<SDL_Rect>& inner) {
  std::optional<SDL_Rect> clip = clip_;
  if (inner) {
    SDL_Rect both = *inner;
    if (clip && !SDL_IntersectRect(&*clip, &*inner, &both)) return false;
    clip = both;
  }
  SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
  return !clip || (clip->w > 0 && clip->h > 0);
}

// Looked up without building a key: a frame draws the same texts as the last one, and measures
// each once more to record it.
const SdlPainter::RenderedText* SdlPainter::RenderText(std::string_view utf8, int pixels,
                                                       int wrapWidth, TextAlign align,
                                                       TextFace face) {
  const std::size_t hash = std::hash<std::string_view>{}(utf8) ^
                           (static_cast<std::size_t>(pixels) * 0x9E3779B97F4A7C15ull) ^
                           (static_cast<std::size_t>(wrapWidth) << 20) ^
                           (static_cast<std::size_t>(align) << 12) ^
                           (static_cast<std::size_t>(face) << 16);
  const RenderedText* kept = texts_.Find(hash, [&](const RenderedText& text) {
    return text.pixels == pixels && text.wrapWidth == wrapWidth && text.align == align &&
           text.face == face && text.utf8 == utf8;
  });
  if (kept) return kept->texture ? kept : nullptr;
  TTF_Font* font = fonts_.FontOfSize(pixels, face);
  if (!font) return nullptr;
  RenderedText rendered;
  rendered.utf8 = utf8;
  rendered.pixels = pixels;
  rendered.wrapWidth = wrapWidth;
  rendered.align = align;
  rendered.face = face;
  const OwnedSurface surface(RenderWrappedText(font, rendered.utf8, wrapWidth, align));
  if (surface) rendered.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (rendered.texture) {
    SDL_SetTextureBlendMode(rendered.texture.get(), SDL_BLENDMODE_BLEND);
    rendered.width = surface->w;
    rendered.height = surface->h;
  } else {
    // Kept as a failure, so that the error is logged once and not in every frame.
    log_.Error("cannot draw the text \"" + rendered.utf8 + "\": " + TTF_GetError());
  }
  const RenderedText& stored = texts_.Add(hash, std::move(rendered));
  return stored.texture ? &stored : nullptr;
}

std::optional<Size> SdlPainter::PictureSize(std::string_view sprite) {
  if (sprite.empty()) return std::nullopt;
  LoadedPicture& picture = Entry(sprite);
  if (!Known(sprite, picture)) return std::nullopt;
  return Size{picture.width, picture.height};
}

// --- triangles

void SdlPainter::DrawTriangles(std::string_view sprite, std::span<const PaintVertex> vertices,
                               std::span<const int> indices) {
  if (vertices.empty()) return;
  if (!sprite.empty() && DrawPictureQuads(sprite, vertices, indices)) return;
  DrawWithRenderer(sprite, vertices, indices);
}

// Draws the triangles itself when they are parallelograms of the picture, each as two
// triangles (a, b, c, a, c, d), in one tint, and the software renderer draws into the frame
// surface; false, having drawn nothing, otherwise.
bool SdlPainter::DrawPictureQuads(std::string_view sprite, std::span<const PaintVertex> vertices,
                                  std::span<const int> indices) {
  if (!softwareRenderer_ || !frameSurface_ || indices.empty() || indices.size() % 6 != 0 ||
      SDL_GetRenderTarget(renderer_))
    return false;
  const SDL_Color tint = ToSdlColor(vertices[static_cast<std::size_t>(indices[0])].color);
  if (!CollectQuads(vertices, indices, tint, quads_)) return false;
  const PremultipliedPixels* pixels = BlitPixels(sprite);
  if (!pixels) return false;
  // What SDL has queued lies below.
  SDL_RenderFlush(renderer_);
  SDL_Surface* frame = frameSurface_();
  if (!frame || (frame->format->format != SDL_PIXELFORMAT_XRGB8888 &&
                 frame->format->format != SDL_PIXELFORMAT_ARGB8888))
    return false;
  BlitTarget target{frame, {0, 0, frame->w, frame->h}, tint};
  if (clip_ && !SDL_IntersectRect(&*clip_, &target.clip, &target.clip)) return true;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return false;
  for (const PictureQuad& quad : quads_) BlitPictureQuad(*pixels, quad, target);
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
  return true;
}

void SdlPainter::DrawWithRenderer(std::string_view sprite, std::span<const PaintVertex> vertices,
                                  std::span<const int> indices) {
  SDL_Texture* texture = sprite.empty() ? nullptr : Picture(sprite);
  const bool missing = !sprite.empty() && !texture;
  // The vertex colours tint the triangles; a tint left on the texture by DrawImage must not.
  if (texture) {
    Tint(texture, {1, 1, 1, 1});
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  vertices_.clear();
  for (const PaintVertex& v : vertices) {
    const Color color = missing ? Placeholder(v.color.a) : v.color;
    vertices_.push_back({{v.position.x, v.position.y}, ToSdlColor(color), {v.uv.x, v.uv.y}});
  }
  if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices.empty() ? nullptr : indices.data(),
                         static_cast<int>(indices.size())) != 0) {
    log_.Error(std::string("cannot draw triangles: ") + SDL_GetError());
  }
}

}  // namespace tempo
