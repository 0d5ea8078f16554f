#include "backends/sdl/SdlPainter.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Files.hpp"

namespace tempo {

namespace {

// Text textures kept for reuse; a screen shows far fewer texts than this at once.
constexpr std::size_t kMaxRenderedTexts = 128;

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

int WrapAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Left:
      break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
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

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// What is wrong with the PNG's header, read before anything is decoded, or empty: a picture's
// size comes from the header alone, and a few hundred bytes can claim gigabytes of pixels.
std::string PngHeaderProblem(std::string_view bytes) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
  constexpr std::size_t kWidthAt = 16, kHeightAt = 20, kHeaderEnd = 24;
  if (bytes.size() < kHeaderEnd || bytes.substr(0, kSignature.size()) != kSignature ||
      bytes.substr(12, 4) != "IHDR")
    return "is not a readable PNG picture: it does not start with a PNG header";
  const std::uint64_t width = BigEndian32(bytes, kWidthAt);
  const std::uint64_t height = BigEndian32(bytes, kHeightAt);
  if (width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels)
    return {};
  return "is " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, beyond the picture limit of " + std::to_string(kMaxPictureSide) +
         " on a side and " + std::to_string(kMaxPicturePixels) + " in all";
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::filesystem::path contentDir, FontLibrary& fonts,
                       Log& log)
    : renderer_(renderer),
      picturesDir_(std::move(contentDir) / "pictures"),
      fonts_(fonts),
      log_(log) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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
  SDL_Texture* texture = Picture(sprite);
  if (!texture) return FillRect(placed.rect, Placeholder(tint.a));
  Tint(texture, tint);
  if (placed.flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &placed.rect);
  } else {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &placed.rect, 0, nullptr, placed.flip);
  }
}

SDL_Texture* SdlPainter::Picture(std::string_view sprite) {
  auto found = pictures_.find(sprite);
  if (found == pictures_.end())
    found = pictures_.emplace(std::string(sprite), LoadPicture(sprite)).first;
  return found->second.get();
}

OwnedTexture SdlPainter::LoadPicture(std::string_view sprite) {
  const std::filesystem::path file = picturesDir_ / (std::string(sprite) + ".png");
  auto refuse = [&](const std::string& problem) {
    log_.Error("cannot draw the picture \"" + std::string(sprite) + "\": " + file.string() + " " +
               problem + "; a magenta placeholder stands in for it");
    return OwnedTexture();
  };
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return refuse("does not exist");
  const Result<std::string> bytes = ReadFile(file);  // a regular file only, never a FIFO
  if (!bytes) return refuse("cannot be read (" + bytes.error() + ")");
  if (std::string problem = PngHeaderProblem(*bytes); !problem.empty()) return refuse(problem);
  if (bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return refuse("is too large a file");
  const OwnedSurface surface(IMG_LoadTyped_RW(
      SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, "PNG"));
  if (!surface) return refuse(std::string("is not a readable PNG picture: ") + IMG_GetError());
  OwnedTexture texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return refuse(std::string("does not fit into a texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

// --- text

void SdlPainter::DrawText(std::string_view utf8, const Rect& pixels, float pixelHeight, Color color,
                          TextAlign align) {
  const long size = std::lround(pixelHeight);
  if (!HasVisibleCharacter(utf8) || !(color.a > 0) || size < 1) return;
  const SDL_FRect box = Place(pixels).rect;
  const int wrapWidth = std::max(0, static_cast<int>(box.w));
  const RenderedText* text = RenderText(utf8, static_cast<int>(size), wrapWidth, align);
  if (!text) return;
  Tint(text->texture.get(), color);
  // Whole pixels keep the glyphs as sharp as they were rendered.
  const SDL_FRect target{std::round(AlignedX(box, text->width, align)),
                         std::round(box.y + (box.h - static_cast<float>(text->height)) / 2),
                         static_cast<float>(text->width), static_cast<float>(text->height)};
  SDL_RenderCopyF(renderer_, text->texture.get(), nullptr, &target);
}

const SdlPainter::RenderedText* SdlPainter::RenderText(std::string_view utf8, int pixels,
                                                       int wrapWidth, TextAlign align) {
  std::string key = std::to_string(pixels) + '/' + std::to_string(wrapWidth) + '/' +
                    std::to_string(static_cast<int>(align)) + '/';
  key += utf8;
  if (auto found = texts_.find(key); found != texts_.end()) {
    found->second.lastUse = ++textUses_;
    return found->second.texture ? &found->second : nullptr;
  }
  TTF_Font* font = fonts_.FontOfSize(pixels);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, WrapAlign(align));
  const std::string text(utf8);
  const OwnedSurface surface(
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, wrapWidth));
  RenderedText rendered;
  if (surface) rendered.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (rendered.texture) {
    SDL_SetTextureBlendMode(rendered.texture.get(), SDL_BLENDMODE_BLEND);
    rendered.width = surface->w;
    rendered.height = surface->h;
  } else {
    // Kept as a failure, so that the error is logged once and not in every frame.
    log_.Error("cannot draw the text \"" + text + "\": " + TTF_GetError());
  }
  rendered.lastUse = ++textUses_;
  if (texts_.size() >= kMaxRenderedTexts) DropOldestText();
  auto& stored = texts_.emplace(std::move(key), std::move(rendered)).first->second;
  return stored.texture ? &stored : nullptr;
}

void SdlPainter::DropOldestText() {
  auto oldest = std::min_element(texts_.begin(), texts_.end(), [](const auto& a, const auto& b) {
    return a.second.lastUse < b.second.lastUse;
  });
  if (oldest != texts_.end()) texts_.erase(oldest);
}

std::optional<Size> SdlPainter::PictureSize(std::string_view sprite) {
  SDL_Texture* texture = sprite.empty() ? nullptr : Picture(sprite);
  Size size;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &size.width, &size.height) != 0)
    return std::nullopt;
  return size;
}

// --- triangles

void SdlPainter::DrawTriangles(std::string_view sprite, std::span<const PaintVertex> vertices,
                               std::span<const int> indices) {
  if (vertices.empty()) return;
  SDL_Texture* texture = sprite.empty() ? nullptr : Picture(sprite);
  const bool missing = !sprite.empty() && !texture;
  // The vertex colours tint the triangles; a tint left on the texture by DrawImage must not.
  if (texture) Tint(texture, {1, 1, 1, 1});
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
