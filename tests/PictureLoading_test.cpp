// How pictures are loaded and kept must never show in what is drawn: a picture decoded straight
// into its texture draws as one that SDL_image decodes, and one whose texture went after it was
// stretched draws, at any size and in any order, as a picture drawn for the first time.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PaintFixture.hpp"
#include "backends/headless/OffscreenCanvas.hpp"
#include "backends/sdl/FontLibrary.hpp"
#include "backends/sdl/PngDecode.hpp"

namespace {

using tempo::Rect;
using tempo::Rgba8;

// A picture of every kind of pixel: wholly transparent ones next to visible ones (their colour
// bleeds), half transparent ones, opaque ones, in colours that differ from pixel to pixel.
void WriteMixedPng(const std::filesystem::path& file, bool alpha) {
  constexpr int kWidth = 24, kHeight = 12;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, alpha ? 32 : 24,
                                     alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24),
      SDL_FreeSurface);
  ASSERT_TRUE(surface) << SDL_GetError();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto r = static_cast<Uint8>(x * 10), g = static_cast<Uint8>(y * 20),
                 b = static_cast<Uint8>((x * y) % 256);
      const Uint8 a = x < 6 ? 0 : x < 12 ? static_cast<Uint8>(y * 21) : 255;
      const Uint32 value = SDL_MapRGBA(surface->format, r, g, b, a);
      auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
      std::memcpy(row + x * surface->format->BytesPerPixel, &value, surface->format->BytesPerPixel);
    }
  }
  ASSERT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << IMG_GetError();
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The same PNG with an sRGB chunk after its header: SDL_image decodes it to the same pixels, and
// it is no longer plain.
void WriteMarkedCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::string bytes = ReadBytes(from);
  const std::string chunk = std::string("\0\0\0\1sRGB\0", 9);
  const auto crc =
      static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), 5));
  std::string crcBytes;
  for (int shift = 24; shift >= 0; shift -= 8) crcBytes += static_cast<char>(crc >> shift);
  constexpr std::size_t kAfterHeader = 8 + 25;
  bytes.insert(kAfterHeader, chunk + crcBytes);
  std::ofstream(to, std::ios::binary) << bytes;
}

class PictureLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = paint_fixture::FreshDir("picture-loading");
    std::filesystem::create_directories(content_ / "pictures");
    log_.sinks().Add(life_, [this](tempo::LogLevel level, std::string_view text) {
      if (level == tempo::LogLevel::Error) errors_.emplace_back(text);
    });
  }
  void TearDown() override { std::filesystem::remove_all(content_); }

  std::unique_ptr<tempo::OffscreenCanvas> Canvas() {
    auto canvas = tempo::OffscreenCanvas::Create({80, 40}, content_,
                                                 std::make_shared<tempo::FontLibrary>(log_), log_);
    EXPECT_TRUE(canvas) << canvas.error();
    return std::move(canvas).value_or(nullptr);
  }
  std::filesystem::path Picture(const std::string& name) const {
    return content_ / "pictures" / (name + ".png");
  }

  // The canvas's pixels after the picture is drawn over grey at `rect`, half transparent too.
  static std::vector<Rgba8> Drawn(tempo::OffscreenCanvas& canvas, const std::string& sprite,
                                  const Rect& rect) {
    tempo::Painter& painter = canvas.painter();
    painter.Clear({0.5f, 0.5f, 0.5f, 1});
    painter.DrawImage(sprite, rect, {1, 1, 1, 1});
    painter.DrawImage(sprite, {rect.x + 40, rect.y, rect.width, rect.height},
                      {1, 0.8f, 0.6f, 0.5f});
    std::vector<Rgba8> pixels;
    for (int y = 0; y < canvas.size().height; ++y)
      for (int x = 0; x < canvas.size().width; ++x) pixels.push_back(canvas.PixelAt(x, y));
    return pixels;
  }

  std::filesystem::path content_;
  tempo::Log log_;
  std::vector<std::string> errors_;
  tempo::Lifetime life_;  // last: the handlers go first
};

bool Same(const std::vector<Rgba8>& a, const std::vector<Rgba8>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  }
  return true;
}

TEST_F(PictureLoading, APlainPictureDrawsAsSdlImageDecodesIt) {
  for (const bool alpha : {true, false}) {
    WriteMixedPng(Picture("plain"), alpha);
    WriteMarkedCopy(Picture("plain"), Picture("marked"));
    ASSERT_TRUE(tempo::ReadPlainPng(ReadBytes(Picture("plain"))));
    ASSERT_FALSE(tempo::ReadPlainPng(ReadBytes(Picture("marked"))));
    for (const Rect rect : {Rect{3, 5, 24, 12}, Rect{1, 2, 37, 19}, Rect{2, 2, 11, 7}}) {
      auto plain = Canvas();
      auto marked = Canvas();
      EXPECT_TRUE(Same(Drawn(*plain, "plain", rect), Drawn(*marked, "marked", rect)))
          << "alpha " << alpha << ", drawn " << rect.width << " x " << rect.height;
    }
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PictureLoading, APictureDrawsAtEverySizeAsDrawnFirstWhateverCameBefore) {
  WriteMixedPng(Picture("mixed"), true);
  const std::vector<Rect> sizes{{1, 2, 37, 19}, {3, 5, 24, 12}, {2, 2, 11, 7}, {1, 2, 37, 19},
                                {0, 0, 30, 30}, {3, 5, 24, 12}, {2, 2, 11, 7}};
  auto reused = Canvas();
  for (const Rect& rect : sizes) {
    auto fresh = Canvas();
    EXPECT_TRUE(Same(Drawn(*reused, "mixed", rect), Drawn(*fresh, "mixed", rect)))
        << rect.width << " x " << rect.height;
  }
  EXPECT_EQ(reused->painter().PictureSize("mixed"), (tempo::Size{24, 12}));
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
