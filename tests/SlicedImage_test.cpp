// An image drawn in three slices: its ends keep their shape at any width, which is what keeps a
// rounded gauge fill rounded at every value.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PaintFixture.hpp"
#include "backends/headless/OffscreenCanvas.hpp"
#include "backends/sdl/FontLibrary.hpp"
#include "platform/ui/Image.hpp"

namespace {

using tempo::PaintPlacement;
using tempo::PaintVertex;
using tempo::Rect;

// Knows one picture, "bar", 100 x 20 pixels, and records what it is asked to draw.
class SliceRecorder : public tempo::Painter {
 public:
  tempo::Size OutputSize() const override { return {1280, 720}; }
  void Clear(tempo::Color) override {}
  // Whole-picture draws land in a list of their own, so a test can tell from the two records which
  // way Image::Paint took: stretched whole, or cut into slices.
  void DrawImage(std::string_view sprite, const Rect& pixels, tempo::Color) override {
    stretched.push_back({std::string(sprite), pixels});
  }
  void DrawText(std::string_view, const Rect&, const tempo::TextStyle&) override {}
  // A call replaces the batch recorded before it. Were the slices sent in separate calls, just the
  // last would be left here, and the count of 8 vertices asserted below would fail.
  void DrawTriangles(std::string_view sprite, std::span<const PaintVertex> vertices,
                     std::span<const int> indices) override {
    this->sprite = sprite;
    this->vertices.assign(vertices.begin(), vertices.end());
    this->indices.assign(indices.begin(), indices.end());
  }
  // An empty result means the picture's size is not known. Without that size the ends cannot be
  // placed on the picture, which is the "unknown" case further down.
  std::optional<tempo::Size> PictureSize(std::string_view sprite) override {
    if (sprite == "bar") return tempo::Size{100, 20};
    return std::nullopt;
  }

  std::vector<std::pair<std::string, Rect>> stretched;
  std::string sprite;
  std::vector<PaintVertex> vertices;
  std::vector<int> indices;
};

struct SliceCase {
  const char* what;
  float left, width;  // of the element, in output pixels
  // Scales the ends but not the element: at 2, ends of 10 and 20 take 20 and 40 pixels, so in
  // 10..310 the inner edges fall at 10 + 20 = 30 and 310 - 40 = 270.
  float unitPixels;   // output pixels per layout unit
  // The inner u values are 10 / 100 = 0.1 and 1 - 20 / 100 = 0.8. When 15 pixels must hold ends of
  // 30, both ends are halved to 5 and 10 pixels: the inner edges meet at 15, and u becomes 0.05
  // and 0.9, with the middle of the picture left out.
  float x[4], u[4];   // the slice edges expected, and their places on the picture
};

// The picture is 100 pixels wide, with ends of 10 and 20 pixels.
const SliceCase kSliceCases[] = {
    {"wide: the ends keep their width, the middle stretches",
     10,
     300,
     1,
     {10, 20, 290, 310},
     {0, 0.1f, 0.8f, 1}},
    {"on part pixels: the slices' edges go to whole pixels",
     10.4f,
     300,
     1,
     {10, 20, 290, 310},
     {0, 0.1f, 0.8f, 1}},
    {"scaled up: the ends grow with the layout",
     10,
     300,
     2,
     {10, 30, 270, 310},
     {0, 0.1f, 0.8f, 1}},
    {"exactly both ends", 10, 30, 1, {10, 20, 20, 40}, {0, 0.1f, 0.8f, 1}},
    {"narrower than both ends: the outer part of each",
     10,
     15,
     1,
     {10, 15, 15, 25},
     {0, 0.05f, 0.9f, 1}},
};

TEST(SlicedImage, EndsKeepTheirWidthAndTheMiddleStretches) {
  for (const SliceCase& c : kSliceCases) {
    SCOPED_TRACE(c.what);
    tempo::Image image;
    image.sprite = "bar";
    image.slicedEnds = {10, 20};
    image.color = {1, 0.5f, 1, 1};
    SliceRecorder painter;
    PaintPlacement placement;
    placement.pixels = {c.left, 5, c.width, 40};
    placement.unitPixels = {c.unitPixels, c.unitPixels};
    image.Paint(painter, placement);
    EXPECT_TRUE(painter.stretched.empty());
    EXPECT_EQ(painter.sprite, "bar");
    // Two rows of four corners: neighbouring slices share the corners of their common edge, so no
    // gap can open there. The middle quad is still sent when its width is zero, which keeps the
    // counts equal in all the cases.
    ASSERT_EQ(painter.vertices.size(), 8u);
    ASSERT_EQ(painter.indices.size(), 18u);  // three quads
    for (int i = 0; i < 4; ++i) {
      // Vertices 0..3 run along the top edge and 4..7 along the bottom, so row + i is the same
      // slice edge in both rows. The element starts at y 5 and is 40 high, hence 45 below.
      for (int row : {0, 4}) {
        const PaintVertex& v = painter.vertices[row + i];
        EXPECT_NEAR(v.position.x, c.x[i], 1e-3) << "edge " << i;
        EXPECT_NEAR(v.uv.x, c.u[i], 1e-4) << "edge " << i;
        EXPECT_FLOAT_EQ(v.position.y, row ? 45.f : 5.f);
        EXPECT_FLOAT_EQ(v.uv.y, row ? 1.f : 0.f);
        EXPECT_EQ(v.color, image.color);
      }
    }
  }
}

// Slicing needs both an end width and a known picture size. The first case has the size but no
// ends, the second has ends but no size, and both must fall back to one plain DrawImage.
TEST(SlicedImage, IsStretchedWholeWithoutEndsOrAKnownPictureSize) {
  const struct {
    const char* sprite;
    tempo::Vec2 ends;
  } cases[] = {{"bar", {0, 0}}, {"unknown", {10, 10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    tempo::Image image;
    image.sprite = c.sprite;
    image.slicedEnds = c.ends;
    SliceRecorder painter;
    PaintPlacement placement;
    placement.pixels = {0, 0, 50, 20};
    image.Paint(painter, placement);
    ASSERT_EQ(painter.stretched.size(), 1u);
    EXPECT_EQ(painter.stretched[0].first, c.sprite);
    EXPECT_TRUE(painter.vertices.empty());
  }
}

TEST(SlicedImage, AnEmptyRectangleDrawsNothing) {
  tempo::Image image;
  image.sprite = "bar";
  image.slicedEnds = {10, 10};
  SliceRecorder painter;
  PaintPlacement placement;
  // Ends and picture size are both at hand here, so the zero width alone has to stop the drawing,
  // on the sliced way as well as on the stretched one.
  placement.pixels = {0, 0, 0, 20};
  image.Paint(painter, placement);
  EXPECT_TRUE(painter.stretched.empty());
  EXPECT_TRUE(painter.vertices.empty());
}

// A 40 x 10 picture: 10 red columns, 20 green ones, 10 blue ones.
void WriteBandsPng(const std::filesystem::path& file) {
  // The deleter frees the surface on the early returns of the ASSERTs too. Those fatal checks
  // return from the function they stand in, which is why this helper returns void.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  ASSERT_TRUE(surface) << SDL_GetError();
  const SDL_Rect bands[] = {{0, 0, 10, 10}, {10, 0, 20, 10}, {30, 0, 10, 10}};
  // SDL_FillRect takes a colour already packed for the surface's own pixel format, so the values
  // are mapped through that format.
  const Uint32 colours[] = {SDL_MapRGBA(surface->format, 255, 0, 0, 255),
                            SDL_MapRGBA(surface->format, 0, 255, 0, 255),
                            SDL_MapRGBA(surface->format, 0, 0, 255, 255)};
  for (int i = 0; i < 3; ++i) SDL_FillRect(surface.get(), &bands[i], colours[i]);
  ASSERT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << IMG_GetError();
}

TEST(SlicedImage, TheWindowsPainterShowsEachEndAtItsOwnWidth) {
  const std::filesystem::path content = paint_fixture::FreshDir("sliced");
  std::filesystem::create_directories(content / "pictures");
  WriteBandsPng(content / "pictures" / "bands.png");
  // Declared ahead of the font library and the canvas that are handed it, so it is destroyed after
  // them.
  tempo::Log log;
  std::vector<std::string> errors;
  log.sinks().Add([&](tempo::LogLevel level, std::string_view text) {
    if (level == tempo::LogLevel::Error) errors.emplace_back(text);
  });
  auto created = tempo::OffscreenCanvas::Create(
      {240, 20}, content, std::make_shared<tempo::FontLibrary>(log, tempo::FontSearch::Debian()),
      log);
  ASSERT_TRUE(created) << created.error();
  const std::unique_ptr<tempo::OffscreenCanvas> canvas = std::move(*created);
  const struct {
    float left, width;
    // The columns sit some pixels inside their band, away from edges where neighbouring colours
    // could blend. Column 210 lies right of the 200-pixel image and must still show the black it
    // was cleared to.
    std::vector<std::pair<int, tempo::Rgba8>> pixels;  // x on the middle row, and its colour
  } cases[] = {
      // Stretched whole, red would reach to x 50; sliced, it ends at x 10.
      {0,
       200,
       {{5, {255, 0, 0, 255}},
        {15, {0, 255, 0, 255}},
        {185, {0, 255, 0, 255}},
        {195, {0, 0, 255, 255}},
        {210, {0, 0, 0, 255}}}},
      // Narrower than both ends: the left end's left half and the right end's right half.
      {0, 10, {{2, {255, 0, 0, 255}}, {7, {0, 0, 255, 255}}, {12, {0, 0, 0, 255}}}},
      // Scaled by 2/3 from a part pixel: no column is left out between the slices.
      {20.667f, 140, {{24, {255, 0, 0, 255}}, {100, {0, 255, 0, 255}}, {158, {0, 0, 255, 255}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    tempo::Image image;
    image.sprite = "bands";
    image.slicedEnds = {10, 10};
    PaintPlacement placement;
    placement.pixels = {c.left, 0, c.width, 20};
    // The left edge picks the scale: the last case alone starts off zero. Its ends are 10 x 2/3 =
    // 6.67 pixels wide, so red covers about 21 to 27 and blue about 154 to 161.
    placement.unitPixels = c.left == 0 ? tempo::Vec2{1, 1} : tempo::Vec2{2.f / 3, 2.f / 3};
    // One canvas serves all the cases. Clearing it to opaque black removes the previous image and
    // makes a column that no slice covers recognisable as a gap.
    canvas->painter().Clear({0, 0, 0, 1});
    image.Paint(canvas->painter(), placement);
    for (const auto& [x, colour] : c.pixels) EXPECT_EQ(canvas->PixelAt(x, 10), colour) << x;
    // The first and last columns are left out because an element that starts on a part pixel may
    // not cover them fully. From 20.667 at width 140, the columns checked are 21 to 159.
    for (int x = static_cast<int>(c.left) + 1; x < c.left + c.width - 1; ++x)
      EXPECT_NE(canvas->PixelAt(x, 10), (tempo::Rgba8{0, 0, 0, 255})) << "a gap at " << x;
  }
  EXPECT_TRUE(errors.empty());
  std::filesystem::remove_all(content);
}

}  // namespace
