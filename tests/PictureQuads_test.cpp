// Pictures drawn turned and scaled, as a rig's parts are: filtered, with smooth edges, and the
// same pixels whether drawn whole or in parts.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <SDL_image.h>

#include "PaintFixture.hpp"
#include "backends/headless/OffscreenCanvas.hpp"
#include "backends/sdl/FontLibrary.hpp"
#include "backends/sdl/SdlPainter.hpp"

namespace {

using tempo::Color;
using tempo::PaintVertex;
using tempo::Rgba8;
using tempo::Vec2;

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 1, 1};

class PictureQuads : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = paint_fixture::FreshDir("quads");
    std::filesystem::create_directories(content_ / "pictures");
  }
  void TearDown() override { std::filesystem::remove_all(content_); }

  tempo::OffscreenCanvas& Canvas(tempo::Size size) {
    auto created = tempo::OffscreenCanvas::Create(size, content_,
                                                  std::make_shared<tempo::FontLibrary>(log_), log_);
    EXPECT_TRUE(created) << created.error();
    canvas_ = std::move(created).value_or(nullptr);
    return *canvas_;
  }
  std::vector<Rgba8> Pixels() {
    std::vector<Rgba8> pixels;
    for (int y = 0; y < canvas_->size().height; ++y)
      for (int x = 0; x < canvas_->size().width; ++x) pixels.push_back(canvas_->PixelAt(x, y));
    return pixels;
  }

  std::filesystem::path content_;
  tempo::Log log_;
  std::unique_ptr<tempo::OffscreenCanvas> canvas_;
};

// A picture `side` wide turned by `degrees` about `centre`, drawn `scale` times its size, as
// SkeletonGraphic lays out a part: two triangles of one quad.
void DrawTurned(tempo::Painter& painter, const char* sprite, Vec2 centre, float side, float degrees,
                Color tint = {1, 1, 1, 1}) {
  const float angle = degrees * std::numbers::pi_v<float> / 180;
  const Vec2 across{std::cos(angle) * side / 2, std::sin(angle) * side / 2};
  const Vec2 down{-across.y, across.x};
  const PaintVertex corners[] = {{centre - across - down, {0, 0}, tint},
                                 {centre + across - down, {1, 0}, tint},
                                 {centre + across + down, {1, 1}, tint},
                                 {centre - across + down, {0, 1}, tint}};
  painter.DrawTriangles(sprite, corners, std::vector<int>{0, 1, 2, 0, 2, 3});
}

// Along the edge of an opaque white square turned over blue, pixels take the colours between
// the two (the share of each pixel that the square covers); deep inside it is white, well
// outside blue.
TEST_F(PictureQuads, ATurnedOpaqueSquareHasSmoothEdgesAtEveryAngle) {
  paint_fixture::WriteSplitPng(content_ / "pictures" / "square.png", 16, 16, kWhite, kWhite);
  for (float degrees : {0.0f, 7.0f, 30.0f, 45.0f, 71.0f}) {
    SCOPED_TRACE(degrees);
    tempo::OffscreenCanvas& canvas = Canvas({120, 120});
    canvas.painter().Clear(kBlue);
    DrawTurned(canvas.painter(), "square", {60.3f, 59.6f}, 64, degrees);
    int between = 0;
    for (const Rgba8& p : Pixels()) {
      ASSERT_EQ(p.r, p.g);  // a blend of white and blue, nothing else
      if (p.r > 24 && p.r < 231) ++between;
    }
    // An edge 256 pixels long crosses at least one pixel in each of its rows or columns.
    if (degrees == 0.0f)
      EXPECT_GT(between, 100);
    else
      EXPECT_GT(between, 200);
    EXPECT_EQ(canvas.PixelAt(60, 60), kWhite);
    EXPECT_EQ(canvas.PixelAt(3, 3), (Rgba8{0, 0, 255, 255}));
  }
}

// A picture of a red and a white half, stretched eight times: the boundary is a ramp, not a
// step, and a tint multiplies it.
TEST_F(PictureQuads, AStretchedPictureIsFilteredAndTinted) {
  paint_fixture::WriteSplitPng(content_ / "pictures" / "split.png", 8, 8, kRed, kWhite);
  tempo::OffscreenCanvas& canvas = Canvas({80, 80});
  canvas.painter().Clear({0, 0, 0, 1});
  DrawTurned(canvas.painter(), "split", {40, 40}, 64, 0);
  int ramp = 0;
  for (int x = 8; x < 72; ++x) {
    const Rgba8 p = canvas.PixelAt(x, 40);
    EXPECT_EQ(p.r, 255) << x;
    if (p.g > 16 && p.g < 239) ++ramp;
  }
  EXPECT_GE(ramp, 4);
  canvas.painter().Clear({0, 0, 0, 1});
  DrawTurned(canvas.painter(), "split", {40, 40}, 64, 0, {1, 0.5f, 0.5f, 0.5f});
  EXPECT_NEAR(canvas.PixelAt(60, 40).g, 64, 2);
  EXPECT_NEAR(canvas.PixelAt(60, 40).r, 128, 2);
}

// Drawn in four clipped parts, as the window draws what changed, a scene of turned pictures
// gives the very pixels it gives drawn whole.
TEST_F(PictureQuads, DrawingInPartsGivesThePixelsOfDrawingWhole) {
  paint_fixture::WriteSplitPng(content_ / "pictures" / "split.png", 9, 5, kRed, kWhite);
  tempo::OffscreenCanvas& canvas = Canvas({97, 83});
  auto& painter = dynamic_cast<tempo::SdlPainter&>(canvas.painter());
  const auto scene = [&](SDL_Rect area) {
    painter.FillArea(area, kBlue);
    DrawTurned(painter, "split", {40.2f, 41.7f}, 50, 23);
    DrawTurned(painter, "split", {55.5f, 30.1f}, 33.3f, 200, {1, 1, 1, 0.6f});
  };
  scene({0, 0, 97, 83});
  const std::vector<Rgba8> whole = Pixels();
  painter.Clear({0, 0, 0, 1});
  for (const SDL_Rect& part : {SDL_Rect{0, 0, 41, 30}, SDL_Rect{41, 0, 56, 30},
                               SDL_Rect{0, 30, 41, 53}, SDL_Rect{41, 30, 56, 53}}) {
    painter.SetClip(part);
    scene(part);
  }
  painter.SetClip(std::nullopt);
  EXPECT_TRUE(Pixels() == whole);
}

// A white square inside a transparent border (black, as a PNG's transparent pixels come),
// stretched ten times over white: filtering mixes the border in as transparency only, never its
// black, so no grey line goes round the square. Drawn stretched whole, as the window draws a
// picture, and as a rig part.
TEST_F(PictureQuads, FilteringAtAShapesEdgeAddsNoDarkLine) {
  paint_fixture::WriteSplitPng(content_ / "pictures" / "framed.png", 8, 8, {0, 0, 0, 0},
                               {0, 0, 0, 0});
  {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> framed(
        IMG_Load((content_ / "pictures" / "framed.png").c_str()), SDL_FreeSurface);
    ASSERT_TRUE(framed) << IMG_GetError();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(framed.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    const SDL_Rect square{2, 2, 4, 4};
    SDL_FillRect(rgba.get(), &square, SDL_MapRGBA(rgba->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(rgba.get(), (content_ / "pictures" / "framed.png").c_str()), 0);
  }
  tempo::OffscreenCanvas& canvas = Canvas({180, 90});
  canvas.painter().Clear({1, 1, 1, 1});
  canvas.painter().DrawImage("framed", {5, 5, 80, 80}, {1, 1, 1, 1});
  DrawTurned(canvas.painter(), "framed", {135, 45}, 80, 10);
  int darker = 0;
  for (const Rgba8& p : Pixels()) darker += p.r < 250 || p.g < 250 || p.b < 250;
  EXPECT_EQ(darker, 0);
}

}  // namespace
