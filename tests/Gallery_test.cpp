/*
 * Runs scripts against the Gallery screen and checks the result in two ways. One test reads the
 * JSON that the script's dump and tree lines give, and looks at the events and the mark object.
 * The other saves three screenshots into the fixture's own folder, loads them back as RGBA
 * surfaces and compares pixels. Places are given in canvas units and converted to screenshot
 * pixels, so the pixel checks hold for 1280 x 720 shots.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "PaintFixture.hpp"
#include "ScriptRun.hpp"

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface LoadRgba(const std::filesystem::path& file) {
  Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!loaded) return {nullptr, SDL_FreeSurface};
  // Converts to bytes in the order R, G, B, A, which PixelAt relies on. The converted surface is a
  // new one, so the loaded one is freed on return.
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                 SDL_FreeSurface);
}

tempo::Rgba8 PixelAt(SDL_Surface* s, int x, int y) {
  // Rows are stepped by pitch, since a row may be padded beyond width times 4 bytes.
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// A point of the 1920 x 1080 canvas (origin at its centre, y up) on a 1280 x 720 screenshot.
std::pair<int, int> OnShot(float x, float y) {
  const float scale = 1280.0f / 1920.0f;
  // Truncates to whole pixels: canvas (-650, -400) gives 206.67 and 626.67, so pixel (206, 626).
  return {static_cast<int>(640 + x * scale), static_cast<int>(360 - y * scale)};
}

// The area must lie inside both surfaces, as nothing here clips it.
int DifferingPixels(SDL_Surface* a, SDL_Surface* b, SDL_Rect area) {
  int differing = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x)
      differing += !(PixelAt(a, x, y) == PixelAt(b, x, y));
  }
  return differing;
}

class Gallery : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = paint_fixture::FreshDir("gallery"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Shot(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(Gallery, ClickSlideAndTypeShowTheirEffects) {
  const ScriptRun run = RunScript(
      "frames 2\nclick PressButton\nslide SpeedSlider 0.25\ntype NameField 世界\nframes 1\n"
      "dump\ntree\n",
      {"--start", "Gallery"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["events"],
            tempo::Json::parse(R"(["save", "load Gallery", "debug gallery: button pressed, mark on",
              "debug gallery: speed released at 0.25", "debug gallery: typed 世界"])"));
  bool markOn = false;
  // If no object has this name, markOn stays false and the test fails as well.
  for (const auto& object : run.dumps[1]["roots"][1]["children"]) {
    if (object["name"] == "PressedMark") markOn = object["active"].get<bool>();
  }
  EXPECT_TRUE(markOn);
}

TEST_F(Gallery, ScreenshotsShowTheControlsAndTheRigMoving) {
  // Seven frames without input separate a and b, so their difference is animation; c follows the
  // click.
  const ScriptRun run =
      RunScript("frames 5\nscreenshot " + Shot("a.png") + "\nframes 7\nscreenshot " +
                    Shot("b.png") + "\nclick PressButton\nscreenshot " + Shot("c.png") + "\n",
                {"--start", "Gallery"});
  ASSERT_EQ(run.status, 0) << run.err;
  Surface a = LoadRgba(Shot("a.png")), b = LoadRgba(Shot("b.png")), c = LoadRgba(Shot("c.png"));
  ASSERT_TRUE(a && b && c);

  const auto [markX, markY] = OnShot(-650, -400);
  EXPECT_EQ(PixelAt(a.get(), markX, markY), (tempo::Rgba8{33, 51, 66, 255}));    // background
  EXPECT_EQ(PixelAt(c.get(), markX, markY), (tempo::Rgba8{255, 217, 51, 255}));  // the mark

  const auto [stageX, stageY] = OnShot(-260, 380);
  const SDL_Rect stage{stageX, stageY, 346, 373};
  EXPECT_GT(DifferingPixels(a.get(), b.get(), stage), 500) << "the dancer did not move";

  const auto [titleX, titleY] = OnShot(-800, 515);
  const SDL_Rect title{titleX, titleY, 1066, 60};
  int lit = 0;
  for (int y = title.y; y < title.y + title.h; ++y) {
    for (int x = title.x; x < title.x + title.w; ++x) lit += PixelAt(a.get(), x, y).r > 200;
  }
  EXPECT_GT(lit, 1000) << "no title text drawn";
}

}  // namespace
