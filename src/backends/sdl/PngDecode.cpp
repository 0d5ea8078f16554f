/*
 * Reads PNG bytes held in memory: a size check that looks only at the header, and a direct route
 * for simple files from the bytes into a locked texture. On that route ReadPlainPng decides
 * whether the file qualifies and gives its size, the texture is made and locked, libpng writes
 * into its rows, and a picture with alpha is adjusted in place before the unlock. Nothing is kept
 * between calls.
 */
#include "backends/sdl/PngDecode.hpp"

#include <SDL_endian.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "backends/sdl/PicturePixels.hpp"

namespace tempo {

namespace {

// The caller makes sure that four bytes can be read from `at`. The cast to an unsigned byte keeps
// a char of 0x80 or more from being sign-extended over the higher bits. The bytes 00 00 01 2C give
// 300.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// Whether a chunk before the pixels would make SDL_image's colours differ from a plain copy.
bool ChangesColours(std::string_view type) {
  return type == "tRNS" || type == "gAMA" || type == "cHRM" || type == "sRGB" || type == "iCCP" ||
         type == "sBIT" || type == "PLTE";
}

}  // namespace

Status CheckPngHeader(std::string_view bytes, std::uint32_t maxSide, std::uint64_t maxPixels) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
  // 8 bytes of signature, 4 of chunk length and 4 of chunk type put the width at 16 and the height
  // at 20.
  constexpr std::size_t kWidthAt = 16, kHeightAt = 20, kHeaderEnd = 24;
  if (bytes.size() < kHeaderEnd || bytes.substr(0, kSignature.size()) != kSignature ||
      bytes.substr(12, 4) != "IHDR")
    return Failure{"is not a readable PNG picture: it does not start with a PNG header"};
  const std::uint64_t width = BigEndian32(bytes, kWidthAt);
  const std::uint64_t height = BigEndian32(bytes, kHeightAt);
  // Both factors are below 2^32, so the 64-bit product cannot wrap.
  if (width <= maxSide && height <= maxSide && width * height <= maxPixels) return {};
  return Failure{"is " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels, beyond the picture limit of " + std::to_string(maxSide) +
                 " on a side and " + std::to_string(maxPixels) + " in all"};
}

std::optional<PlainPng> ReadPlainPng(std::string_view bytes) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
  constexpr std::size_t kHeaderData = 16, kFirstChunk = 8;
  // 33 bytes are the signature (8) and a whole IHDR chunk: length (4), type (4), data (13) and CRC
  // (4).
  if (bytes.size() < 33 || bytes.substr(0, kSignature.size()) != kSignature ||
      bytes.substr(12, 4) != "IHDR")
    return std::nullopt;
  const auto depth = static_cast<std::uint8_t>(bytes[kHeaderData + 8]);
  const auto colour = static_cast<std::uint8_t>(bytes[kHeaderData + 9]);
  const auto interlace = static_cast<std::uint8_t>(bytes[kHeaderData + 12]);
  constexpr std::uint8_t kRgb = 2, kRgba = 6;
  if (depth != 8 || (colour != kRgb && colour != kRgba) || interlace != 0) return std::nullopt;
  for (std::size_t at = kFirstChunk; at + 8 <= bytes.size();) {
    const std::uint64_t length = BigEndian32(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    if (type == "IDAT") break;
    if (ChangesColours(type)) return std::nullopt;
    // Length, type and CRC take 12 bytes besides the data: from IHDR at 8, with 13 bytes of data,
    // the walk moves to 33.
    at += 12 + length;
  }
  PlainPng png;
  png.width = static_cast<int>(BigEndian32(bytes, kHeaderData));
  png.height = static_cast<int>(BigEndian32(bytes, kHeaderData + 4));
  png.alpha = colour == kRgba;
  // A side of 2^31 or more turns negative in the cast to int and is refused here along with 0.
  if (png.width < 1 || png.height < 1) return std::nullopt;
  return png;
}

// libpng's simplified reader: no longjmp reaches this code. BGRA bytes in memory are what
// ARGB8888 is on a little-endian machine, A first on a big-endian one.
bool DecodePlainPng(std::string_view bytes, void* pixels, int pitch) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
  image.format = PNG_FORMAT_ARGB;
#else
  image.format = PNG_FORMAT_BGRA;
#endif
  // libpng counts the row stride in components, which are single bytes in these formats, so a
  // pitch in bytes is passed as it is.
  const bool read = png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) != 0;
  png_image_free(&image);
  return read;
}

// In the formats SDL would choose for the decoded surface (SDL_CreateTextureFromSurface), so
// that it draws the very pixels it drew from that.
OwnedTexture PlainPngTexture(SDL_Renderer* renderer, std::string_view bytes, bool& opaque) {
  const std::optional<PlainPng> png = ReadPlainPng(bytes);
  // `opaque` is left unwritten on this return, and also when the texture cannot be made or locked.
  if (!png) return OwnedTexture();
  const Uint32 format = png->alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
  OwnedTexture texture(
      SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, png->width, png->height));
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0)
    return OwnedTexture();
  bool decoded = DecodePlainPng(bytes, pixels, pitch);
  opaque = !png->alpha;
  if (decoded && png->alpha) {
    // The surface only borrows the texture's memory and is gone at the end of this block, before
    // the unlock after which those pixels may no longer be touched.
    const OwnedSurface view(SDL_CreateRGBSurfaceWithFormatFrom(pixels, png->width, png->height, 32,
                                                               pitch, SDL_PIXELFORMAT_ARGB8888));
    decoded = view != nullptr;
    if (view) opaque = PrepareArgbForTexture(view.get());
  }
  // Reached whether or not the decoding worked; after a failure the texture is freed on return.
  SDL_UnlockTexture(texture.get());
  return decoded ? std::move(texture) : OwnedTexture();
}

}  // namespace tempo
