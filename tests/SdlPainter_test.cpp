/*
 * Draws pictures, triangles and text on an offscreen canvas and reads the pixels back to check
 * them. The fixture gives each test its own content directory and collects the errors logged
 * meanwhile. A test writes its pictures there, calls Canvas() for a new canvas with its own font
 * library, draws through the painter and then looks at single pixels or at the bounds of
 * everything lit. Text is judged by those bounds and not by exact pixels, which depend on the
 * installed fonts. A last test covers the UTF-8 decoder.
 */
#include "backends/sdl/SdlPainter.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "PaintFixture.hpp"
#include "backends/headless/OffscreenCanvas.hpp"
#include "backends/sdl/FontLibrary.hpp"

namespace {

using tempo::Color;
using tempo::Rect;
using tempo::Rgba8;

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kMagenta{255, 0, 255, 255};

// Within `tolerance` steps per channel (by default, one step of rounding).
::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 1) {
  // Takes ints, so a difference below zero does not wrap around as it would in a byte. Alpha is
  // not compared: only red, green and blue decide.
  auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", "
                                       << int(actual.b) << ") instead of (" << int(expected.r)
                                       << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

// The pixels that differ clearly from the background.
struct LitArea {
  int count = 0;
  // Starting values that the first lit pixel replaces on every side. With nothing lit they stay,
  // and Width() is then a large negative number, so check count before trusting the bounds.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  // Both edges are inclusive: a single lit column has left equal to right and a width of 1.
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

LitArea Lit(tempo::OffscreenCanvas& canvas, Rgba8 background = kBlack) {
  LitArea area;
  for (int y = 0; y < canvas.size().height; ++y) {
    for (int x = 0; x < canvas.size().width; ++x) {
      const Rgba8 p = canvas.PixelAt(x, y);
      // The three channel differences are added up. On black, a grey of 32 gives 96 and counts,
      // while a grey of 31 gives 93 and does not, so faint glyph edges do not widen the area.
      if (std::abs(p.r - background.r) + std::abs(p.g - background.g) +
              std::abs(p.b - background.b) <
          96)
        continue;
      ++area.count;
      area.left = std::min(area.left, x);
      area.right = std::max(area.right, x);
      area.top = std::min(area.top, y);
      area.bottom = std::max(area.bottom, y);
    }
  }
  return area;
}

class Painting : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = paint_fixture::FreshDir("paint");
    std::filesystem::create_directories(content_ / "pictures");
    // The handler writes into errors_ through `this`, so it is bound to life_ and must be gone
    // before errors_ is.
    log_.sinks().Add(life_, [this](tempo::LogLevel level, std::string_view text) {
      if (level == tempo::LogLevel::Error) errors_.emplace_back(text);
    });
  }
  void TearDown() override { std::filesystem::remove_all(content_); }

  // Every call replaces canvas_, so a reference from an earlier call is no longer valid. The font
  // library is new as well, so nothing it has already loaded or reported carries over from the
  // canvas before.
  tempo::OffscreenCanvas& Canvas(tempo::Size size = {200, 100},
                                 tempo::FontSearch search = tempo::FontSearch::Debian()) {
    auto created = tempo::OffscreenCanvas::Create(
        size, content_, std::make_shared<tempo::FontLibrary>(log_, std::move(search)), log_);
    EXPECT_TRUE(created) << created.error();
    canvas_ = std::move(created).value_or(nullptr);
    return *canvas_;
  }
  // Tests write a file here and then draw it by its bare name: "split" is pictures/split.png.
  std::filesystem::path Picture(const std::string& name) const {
    return content_ / "pictures" / (name + ".png");
  }

  std::filesystem::path content_;
  tempo::Log log_;
  std::vector<std::string> errors_;
  std::unique_ptr<tempo::OffscreenCanvas> canvas_;
  tempo::Lifetime life_;  // last: the handlers go first
};

TEST_F(Painting, PlainRectanglesFillExactlyTheirPixelsAndBlendByAlpha) {
  tempo::OffscreenCanvas& canvas = Canvas();
  tempo::Painter& painter = canvas.painter();
  painter.Clear({1, 1, 1, 1});
  painter.DrawImage("", {20, 10, 50, 30}, {0.2f, 0.4f, 0.6f, 1});
  painter.DrawImage("", {100, 50, 40, 40}, {1, 0, 0, 0.5f});
  // The first and the last pixel of the rectangle: 20 + 50 and 10 + 30 are the first column and
  // row outside it, so (69, 39) is the far corner. 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
  EXPECT_TRUE(Near(canvas.PixelAt(20, 10), {51, 102, 153, 255}));
  EXPECT_TRUE(Near(canvas.PixelAt(69, 39), {51, 102, 153, 255}));
  for (auto [x, y] : {std::pair{19, 10}, {70, 10}, {20, 40}, {20, 9}})
    EXPECT_TRUE(Near(canvas.PixelAt(x, y), kWhite)) << x << ", " << y;
  // Half red over white: red stays 255, while green and blue keep half of the white, 127.5, which
  // rounds to 128.
  EXPECT_TRUE(Near(canvas.PixelAt(120, 70), {255, 128, 128, 255}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Painting, PicturesAreStretchedTintedAndMirroredByNegativeSizes) {
  paint_fixture::WriteSplitPng(Picture("split"), 8, 4, kWhite, kBlue);
  // The tint multiplies each channel: 0.5 and 0.25 turn white into (255, 128, 64), and of blue
  // only 64 is left. Alpha 0.5 over black halves the colour. A width of -200 starting at x = 200
  // covers the same pixels from right to left.
  const struct {
    Rect pixels;
    Color tint;
    Rgba8 left, right;
  } cases[] = {
      {{0, 0, 200, 100}, {1, 1, 1, 1}, kWhite, kBlue},
      {{0, 0, 200, 100}, {1, 0.5f, 0.25f, 1}, {255, 128, 64, 255}, {0, 0, 64, 255}},
      {{0, 0, 200, 100}, {1, 1, 1, 0.5f}, {128, 128, 128, 255}, {0, 0, 128, 255}},
      {{200, 0, -200, 100}, {1, 1, 1, 1}, kBlue, kWhite},
  };
  tempo::OffscreenCanvas& canvas = Canvas();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "width " << c.pixels.width << ", tint " << c.tint.g << " " << c.tint.a);
    // The cases share one canvas, so the half-transparent one would otherwise blend with the
    // picture drawn before it.
    canvas.painter().Clear({0, 0, 0, 1});
    canvas.painter().DrawImage("split", c.pixels, c.tint);
    // Stretched from 8 to 200 pixels, the seam lies at x = 100. Both samples are 50 pixels away
    // from it, where smoothing between the two halves does not reach.
    EXPECT_TRUE(Near(canvas.PixelAt(50, 50), c.left));
    EXPECT_TRUE(Near(canvas.PixelAt(150, 50), c.right));
  }
  EXPECT_TRUE(errors_.empty());
}

// The first bytes of a PNG whose header claims width x height pixels, followed by a little
// compressed data, as a damaged or hostile file would be.
void WritePngClaiming(const std::filesystem::path& file, std::uint32_t width,
                      std::uint32_t height) {
  // The CRC-32 that PNG puts after each chunk, one bit at a time. It has to be right, or a reader
  // could refuse the file for its checksum before the claimed size matters.
  auto crc = [](std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes) {
      // Goes through an unsigned byte because char may be signed: a byte of 0x80 or more would
      // otherwise set the upper 24 bits too.
      c ^= static_cast<std::uint8_t>(byte);
      // `0u - (c & 1u)` is all ones when the lowest bit is set and zero otherwise, so the
      // polynomial is applied only for a set bit, without a branch.
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  // PNG stores numbers with the highest byte first: 4097 becomes the bytes 0, 0, 16, 1.
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  // The length counts the data alone, while the checksum covers the type and the data.
  auto chunk = [&](std::string_view type, const std::string& data) {
    const std::string typed = std::string(type) + data;
    return be32(static_cast<std::uint32_t>(data.size())) + typed + be32(crc(typed));
  };
  // The explicit length of 5 keeps the zero bytes, at the first of which a plain C string would
  // end. With the two sizes this makes the 13 bytes of a PNG header.
  const std::string header = be32(width) + be32(height) + std::string("\x08\x06\0\0\0", 5);
  const std::string idat(200, '\x55');
  std::ofstream(file, std::ios::binary)
      << "\x89PNG\r\n\x1A\n" + chunk("IHDR", header) + chunk("IDAT", idat) + chunk("IEND", "");
}

TEST_F(Painting, UnloadablePicturesAreNamedOnceAndDrawnMagenta) {
  std::ofstream(Picture("broken"), std::ios::binary) << "this is not a PNG file";
  WritePngClaiming(Picture("huge"), 100000, 100000);
  // One pixel over the side limit but only 8193 pixels in all, so just the check of the sides can
  // refuse it.
  WritePngClaiming(Picture("wide"), tempo::kMaxPictureSide + 1, 1);
  // Both sides are within the limit, but 4097 x 4096 is 16781312 pixels, 4096 more than the
  // 16777216 allowed, so just the check of the total can refuse it.
  WritePngClaiming(Picture("many"), 4097, 4096);
  // 8192 x 2048 is exactly 16777216, so the size passes and the file fails only when its data is
  // decoded, with another message.
  WritePngClaiming(Picture("atLimit"), tempo::kMaxPictureSide, 2048);  // allowed, but cut off
  // Opening a pipe that nobody writes to would block, so it has to be refused by its file type;
  // otherwise the test would hang here.
  ASSERT_EQ(::mkfifo(Picture("fifo").c_str(), 0600), 0);
  const struct {
    const char* sprite;
    const char* problem;
  } cases[] = {{"absent", "does not exist"},
               {"broken", "is not a readable PNG"},
               {"huge",
                "is 100000 x 100000 pixels, beyond the picture limit of 8192 on a side "
                "and 16777216 in all"},
               {"wide", "is 8193 x 1 pixels, beyond the picture limit"},
               {"many", "is 4097 x 4096 pixels, beyond the picture limit"},
               {"atLimit", "is not a readable PNG picture: "},
               {"fifo", "not a regular file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    errors_.clear();
    // A new canvas for each case; the picture is then drawn twice on it, as a rectangle and as a
    // triangle, and the failure may be logged only once for both.
    tempo::OffscreenCanvas& canvas = Canvas();
    canvas.painter().DrawImage(c.sprite, {10, 10, 80, 80}, {1, 1, 1, 1});
    const tempo::PaintVertex corners[] = {{{110, 10}, {0, 0}, {1, 1, 1, 1}},
                                          {{190, 10}, {1, 0}, {1, 1, 1, 1}},
                                          {{110, 90}, {0, 1}, {1, 1, 1, 1}}};
    canvas.painter().DrawTriangles(c.sprite, corners, std::vector<int>{0, 1, 2});
    EXPECT_TRUE(Near(canvas.PixelAt(50, 50), kMagenta));
    // The slanted edge of the triangle runs along x + y = 200, so (120, 20) lies well inside it.
    EXPECT_TRUE(Near(canvas.PixelAt(120, 20), kMagenta));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(Picture(c.sprite).string()), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(c.problem), std::string::npos) << errors_[0];
  }
}

TEST_F(Painting, TrianglesCoverTheirAreaInVertexColoursOverTheirPicture) {
  paint_fixture::WriteSplitPng(Picture("split"), 8, 4, kWhite, kBlue);
  // Not cleared in this test: the black expected at (80, 80) is the colour a new canvas starts
  // with.
  tempo::OffscreenCanvas& canvas = Canvas();
  const Color green{0, 1, 0, 1}, white{1, 1, 1, 1}, red{1, 0, 0, 1};
  const tempo::PaintVertex plain[] = {
      {{0, 0}, {}, green}, {{100, 0}, {}, green}, {{0, 100}, {}, green}};
  canvas.painter().DrawTriangles("", plain, std::vector<int>{0, 1, 2});
  // A quad of two triangles over the right half, tinted red towards its lower edge.
  const tempo::PaintVertex quad[] = {{{100, 0}, {0, 0}, white},
                                     {{200, 0}, {1, 0}, white},
                                     {{200, 100}, {1, 1}, red},
                                     {{100, 100}, {0, 1}, red}};
  canvas.painter().DrawTriangles("split", quad, std::vector<int>{0, 1, 2, 0, 2, 3});
  EXPECT_TRUE(Near(canvas.PixelAt(20, 20), {0, 255, 0, 255}));
  // The first triangle ends at the line x + y = 100. (20, 20) is inside it and (80, 80) is beyond.
  EXPECT_TRUE(Near(canvas.PixelAt(80, 80), kBlack));
  // Halfway down, the white and the blue half of the picture carry half of the red tint.
  EXPECT_TRUE(Near(canvas.PixelAt(125, 50), {255, 128, 128, 255}, 4));
  // At half height the quad's diagonal is at x = 150, so the two samples fall into different
  // triangles and check both. The wider tolerance leaves room for sampling at pixel centres: at
  // 50.5 of 100 rows, green and blue are about 126 instead of 128.
  EXPECT_TRUE(Near(canvas.PixelAt(175, 50), {0, 0, 128, 255}, 4));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Painting, TextOfEveryLanguageIsDrawn) {
  for (const char* name : {"日本語", "English", "繁體中文", "简体中文"}) {
    SCOPED_TRACE(name);
    tempo::OffscreenCanvas& canvas = Canvas({300, 100});
    canvas.painter().DrawText(name, {0, 0, 300, 100}, 40, {1, 1, 1, 1}, tempo::TextAlign::Center);
    const LitArea lit = Lit(canvas);
    EXPECT_GT(lit.count, 100);
    EXPECT_GT(lit.Width(), 60);
    // Lit pixels alone would not tell real glyphs from the boxes drawn for missing ones, so a
    // library of its own is asked about the characters.
    tempo::FontLibrary fonts(log_);
    EXPECT_TRUE(fonts.DrawsAllOf(name));  // glyphs of its own, not boxes standing in for them
  }
  tempo::FontLibrary fonts(log_);
  // A private-use code point for which no glyph is expected: it shows that DrawsAllOf can also
  // answer no.
  EXPECT_FALSE(fonts.DrawsAllOf("\U0010FFF0"));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Painting, TextIsAlignedWrappedToItsWidthAndSizedByItsPixelHeight) {
  const Rect box{50, 0, 300, 200};
  // Returns the area by value, because the next call replaces the canvas it was measured on.
  auto draw = [&](std::string_view text, Rect pixels, float size, tempo::TextAlign align) {
    tempo::OffscreenCanvas& canvas = Canvas({400, 200});
    canvas.painter().DrawText(text, pixels, size, {1, 1, 1, 1}, align);
    return Lit(canvas);
  };
  const LitArea left = draw("English", box, 30, tempo::TextAlign::Left);
  const LitArea center = draw("English", box, 30, tempo::TextAlign::Center);
  const LitArea right = draw("English", box, 30, tempo::TextAlign::Right);
  EXPECT_NEAR(left.left, 50, 4);
  // The box covers columns 50 to 349, so its middle is at 200, and right-aligned text ends near
  // 349.
  EXPECT_NEAR((center.left + center.right) / 2, 200, 4);
  EXPECT_NEAR(right.right, 349, 4);
  EXPECT_NEAR((left.top + left.bottom) / 2, 100, 8);  // centred vertically

  const LitArea twice = draw("English", box, 60, tempo::TextAlign::Left);
  EXPECT_NEAR(twice.Width(), 2 * left.Width(), 6);

  // 17 full-width characters without a space. At 20 pixels each they take 340 and fit on one line
  // of 400; in a width of 120 only six fit, which makes about three lines.
  const char* sentence = "日本語の文は空白がなくても折り返す";
  const LitArea wide = draw(sentence, {0, 0, 400, 200}, 20, tempo::TextAlign::Left);
  const LitArea narrow = draw(sentence, {100, 0, 120, 200}, 20, tempo::TextAlign::Left);
  EXPECT_LT(wide.Height(), 30);
  EXPECT_GT(narrow.Height(), 2 * wide.Height());
  EXPECT_GE(narrow.left, 100);
  EXPECT_LE(narrow.right, 220);
  EXPECT_TRUE(errors_.empty());
}

// Punctuation sits differently in the three faces: the ideographic full stop in the lower left
// of its square in Japanese, in the middle in Traditional Chinese; the full-width exclamation
// mark in the middle in Japanese, on the left in Simplified Chinese.
TEST_F(Painting, ChineseTextIsDrawnWithTheFacesOfItsOwnScript) {
  // Returns the horizontal middle of the ink, which tells the faces apart by where they put the
  // same character in its square.
  auto draw = [&](std::string_view text, std::string_view language) {
    tempo::OffscreenCanvas& canvas = Canvas({200, 200});
    tempo::TextStyle style;
    style.pixelHeight = 160;
    style.language = language;
    canvas.painter().DrawText(text, {0, 0, 200, 200}, style);
    const LitArea lit = Lit(canvas);
    EXPECT_GT(lit.count, 50);
    return (lit.left + lit.right) / 2;
  };
  const int squareMiddle = 80;  // of the 160-pixel square of the glyph, drawn from the left
  EXPECT_LT(draw("。", "J"), squareMiddle - 20);
  EXPECT_LT(draw("。", "E"), squareMiddle - 20);  // the Japanese face, which has the Latin
  EXPECT_LT(draw("。", ""), squareMiddle - 20);
  EXPECT_NEAR(draw("。", "C1"), squareMiddle, 12);
  EXPECT_NEAR(draw("！", "J"), squareMiddle, 12);
  EXPECT_LT(draw("！", "C2"), squareMiddle - 20);

  tempo::FontLibrary fonts(log_);
  const auto familyOf = [](const tempo::FontFace& face) {
    // One font file can hold several faces, so the index is needed along with the path to open the
    // right one.
    tempo::OwnedFont font(TTF_OpenFontIndex(face.file.c_str(), 16, face.index));
    // A font that does not open gives an empty name, which fails the ends_with checks below
    // instead of passing a null pointer on.
    return std::string(font ? TTF_FontFaceFamilyName(font.get()) : "");
  };
  EXPECT_TRUE(familyOf(*fonts.FaceFor(tempo::TextFace::TraditionalChinese)).ends_with(" TC"));
  EXPECT_TRUE(familyOf(*fonts.FaceFor(tempo::TextFace::SimplifiedChinese)).ends_with(" SC"));
  EXPECT_TRUE(familyOf(*fonts.FaceFor(tempo::TextFace::Japanese)).ends_with(" JP"));
  EXPECT_TRUE(errors_.empty());
}

// A text field's line: cut off at its rectangle and shifted so that its end and the caret show.
TEST_F(Painting, AOneLineTextKeepsItsEndInViewInsideItsRectangle) {
  // Covers columns 100 to 299, narrower than the canvas on both sides, so that text spilling over
  // either edge would be seen.
  const Rect field{100, 40, 200, 60};
  auto draw = [&](std::string_view text, bool caret) {
    tempo::OffscreenCanvas& canvas = Canvas({400, 140});
    tempo::TextStyle style;
    style.pixelHeight = 30;
    style.oneLine = true;
    style.caret = caret;
    canvas.painter().DrawText(text, field, style);
    return Lit(canvas);
  };
  const LitArea longLine = draw("Tempo Tempo Tempo Tempo Tempo Tempo", false);
  EXPECT_GE(longLine.left, 100);
  EXPECT_LE(longLine.right, 299);
  EXPECT_GT(longLine.right, 290);    // the end, flush with the right edge
  EXPECT_LT(longLine.Height(), 40);  // one line, not wrapped
  EXPECT_EQ(longLine.left, 100);     // cut off: the start lies beyond the left edge

  const LitArea shortLine = draw("Tempo", false);
  const LitArea withCaret = draw("Tempo", true);
  EXPECT_NEAR(shortLine.left, 100, 4);  // left-aligned while it fits
  // The caret stands to the right of the text, so it has to push the lit area's right edge
  // outwards.
  EXPECT_GT(withCaret.right, shortLine.right + 1);
  EXPECT_GT(withCaret.Height(), shortLine.Height());  // a caret of a line's height
  const LitArea emptyWithCaret = draw("", true);
  // With no text the caret is all there is: enough pixels for a line's height, but less than five
  // columns wide.
  EXPECT_GT(emptyWithCaret.count, 10);
  EXPECT_LT(emptyWithCaret.Width(), 5);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Painting, WithoutASuitableFontTextIsSkippedAfterOneErrorNamingThePackage) {
  const auto junk = content_ / "junk.ttf";
  std::ofstream(junk, std::ios::binary) << "not a font";
  // The first file exists but is no font, the second does not exist, and the false turns off the
  // fontconfig lookup, so no source is left to yield a face.
  tempo::OffscreenCanvas& canvas =
      Canvas({200, 100}, tempo::FontSearch{{{junk, 0}, {content_ / "absent.ttf", 0}}, false});
  // Three draws on the same canvas share one font library, so the failure must be reported for the
  // first and not again for each frame.
  for (int frame = 0; frame < 3; ++frame)
    canvas.painter().DrawText("English 日本語", {0, 0, 200, 100}, 30, {1, 1, 1, 1},
                              tempo::TextAlign::Left);
  EXPECT_EQ(Lit(canvas).count, 0);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("fonts-noto-cjk"), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[0].find(junk.string()), std::string::npos) << errors_[0];
}

TEST_F(Painting, FontconfigFindsAFontOfEveryLanguageWhenNoKnownPathHasOne) {
  // Without fc-match the lookup under test cannot work. The test fails and does not skip, so a
  // missing package is noticed.
  if (std::system("command -v fc-match >/dev/null 2>&1") != 0)
    GTEST_FAIL() << "fc-match is not installed (fontconfig; scripts/test installs it)";
  // The only listed path does not exist, so a face found here can only have come from fontconfig.
  tempo::FontLibrary fonts(log_, tempo::FontSearch{{{content_ / "absent.ttc", 0}}, true});
  ASSERT_TRUE(fonts.face()) << (errors_.empty() ? "" : errors_[0]);
  EXPECT_TRUE(fonts.DrawsAllOf("English 日本語 繁體中文 简体中文"));
}

TEST_F(Painting, SavedPngReadsBackWithTheCanvasPixels) {
  tempo::OffscreenCanvas& canvas = Canvas({64, 48});
  canvas.painter().Clear({0, 0, 1, 1});
  // Covers columns 0 to 31 of 64, so the samples at x = 10 and x = 50 fall on either side of the
  // edge.
  canvas.painter().DrawImage("", {0, 0, 32, 48}, {1, 0.5f, 0, 1});
  const auto file = content_ / "shot.png";
  ASSERT_TRUE(canvas.SavePng(file).ok());
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> read(IMG_Load(file.c_str()),
                                                            SDL_FreeSurface);
  ASSERT_TRUE(read) << IMG_GetError();
  EXPECT_EQ(read->w, 64);
  EXPECT_EQ(read->h, 48);
  auto pixel = [&](int x, int y) {
    // The loaded surface may have another pixel format, such as three bytes without alpha. RGBA32
    // fixes the order of the bytes in memory as red, green, blue, alpha on any platform.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // Rows are stepped by pitch and not by width x 4, since SDL may pad the end of a row.
    const auto* bytes = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Rgba8{bytes[0], bytes[1], bytes[2], bytes[3]};
  };
  EXPECT_EQ(pixel(10, 10), (Rgba8{255, 128, 0, 255}));
  EXPECT_EQ(pixel(50, 10), (Rgba8{0, 0, 255, 255}));

  // The parent directory does not exist, so the file cannot be created; the failure has to come
  // back as a status that carries a message.
  const tempo::Status error = canvas.SavePng(content_ / "no-such-dir" / "shot.png");
  ASSERT_FALSE(error.ok());
  EXPECT_FALSE(error.error().empty());
}

TEST(Utf8, DecodesEveryLengthAndReplacesMalformedBytes) {
  // One character each of one, two, three and four bytes.
  EXPECT_EQ(tempo::DecodeUtf8("Aé日\U0001F600"), (std::vector<char32_t>{U'A', U'é', U'日', U'😀'}));
  // The literal is split because the b would otherwise be read as another hex digit of \xFF. That
  // byte is never valid in UTF-8, and E6 97 is a three-byte character without its last byte: each
  // of its two bytes is replaced separately.
  EXPECT_EQ(tempo::DecodeUtf8("a\xFF"
                              "b\xE6\x97"),
            (std::vector<char32_t>{U'a', U'\uFFFD', U'b', U'\uFFFD', U'\uFFFD'}));
}

}  // namespace
