/*
 * Compares two ways of drawing the same screen: replaying the areas where a recorded frame differs
 * from the one before it, and replaying the frame whole. A Target records the engine's screen into
 * one of two draw lists, compares it with the other, draws onto a surface in memory and then swaps
 * the lists. Two of the tests keep a pair of Targets on one engine and count the pixels that
 * differ after each step; the third measures how much area is reported as changed. A Target has to
 * be drawn whole once before it is drawn by changes, since until then it has neither a picture nor
 * a last frame to compare with.
 */
#include "backends/sdl/DrawList.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "UiTestKit.hpp"
#include "backends/sdl/FontLibrary.hpp"
#include "backends/sdl/SdlPainter.hpp"
#include "game/GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScreenPainter.hpp"

namespace {

// Used both as the window size told to the engine and as the size of the surface, so layout and
// pixels agree.
constexpr tempo::Size kOutput{960, 540};

// SDL's software renderer on pixels in memory, as in the window, with a painter and two frames.
class Target {
 public:
  // The surface has 32 bits a pixel, which PixelAt relies on when it reads the memory as Uint32.
  explicit Target(tempo::Log& log)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kOutput.width, kOutput.height, 32,
                                                SDL_PIXELFORMAT_XRGB8888),
                 SDL_FreeSurface),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
        fonts_(log),
        painter_(renderer_.get(), TEMPO_BUILD_CONTENT_DIR, fonts_, log),
        lists_{tempo::DrawList(painter_), tempo::DrawList(painter_)} {}

  // The screen recorded into a new frame, then drawn: all of it, or only where it changed.
  std::vector<SDL_Rect> Draw(const tempo::Engine& engine, bool whole) {
    // next_ is 0 or 1, so 1 - next_ is the list that the previous call recorded.
    tempo::DrawList& frame = lists_[next_];
    const tempo::DrawList& last = lists_[1 - next_];
    frame.Begin(kOutput);
    tempo::PaintScreen(engine, frame);
    std::vector<SDL_Rect> changed;
    // A whole draw compares nothing, so the returned list is empty even when the picture changed.
    if (whole) {
      frame.Replay(std::nullopt);
    } else {
      // Replaying just these areas leaves the rest of the surface as the previous call drew it, so
      // a change missing from the list stays visible as stale pixels.
      frame.ChangedAreas(last, changed);
      for (const SDL_Rect& area : changed) frame.Replay(area);
    }
    // SDL may hold drawing commands back in a batch; without the flush PixelAt could read the
    // surface before they have run.
    SDL_RenderFlush(renderer_.get());
    // Swapped after the comparison: the frame just recorded is the last one for the next call.
    next_ = 1 - next_;
    return changed;
  }

  Uint32 PixelAt(int x, int y) const {
    // The pitch is a row's length in bytes, so a quarter of it is the step in pixels: 3840 bytes
    // for 960 pixels without padding. The mask drops the unused top byte, which holds no colour
    // and must not count as a difference.
    return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x] & 0xFFFFFF;
  }

 private:
  // Built in this order because the renderer needs the surface, the painter needs the renderer and
  // the fonts, and the lists need the painter. Destruction runs backwards, so the renderer goes
  // before the pixels it draws into.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
  tempo::OwnedRenderer renderer_;
  tempo::FontLibrary fonts_;
  tempo::SdlPainter painter_;
  tempo::DrawList lists_[2];  // this frame's and the last one's, in turns
  int next_ = 0;
};

int DifferingPixels(const Target& a, const Target& b) {
  int differing = 0;
  for (int y = 0; y < kOutput.height; ++y) {
    for (int x = 0; x < kOutput.width; ++x) differing += a.PixelAt(x, y) != b.PixelAt(x, y);
  }
  return differing;
}

// Overlapping rectangles are counted once each, so the sum can exceed the area covered but is
// never below it.
long AreaOf(const std::vector<SDL_Rect>& areas) {
  long sum = 0;
  for (const SDL_Rect& r : areas) sum += static_cast<long>(r.w) * r.h;
  return sum;
}

class FrameCache : public ::testing::Test {
 protected:
  FrameCache() {
    // Collects what is logged at the Error level, so that a test can end by expecting that nothing
    // went wrong on the way, such as while loading or drawing.
    engine_.log().sinks().Add(life_, [this](tempo::LogLevel level, std::string_view text) {
      if (level == tempo::LogLevel::Error) errors_.emplace_back(text);
    });
    tempo::RegisterPlatformComponents(registry_);
    RegisterGameComponents(registry_);
    const std::filesystem::path content = TEMPO_BUILD_CONTENT_DIR;
    const tempo::Status loaded = screens_.LoadFolder(content / "screens");
    if (!loaded) errors_.push_back(loaded.error());
    screens_.RegisterWith(engine_);
    engine_.display().ReportWindowSize(kOutput);
  }

  tempo::GameObject& Object(std::string_view name) {
    tempo::GameObject* found =
        engine_.FindObject([&](const tempo::GameObject& o) { return o.name() == name; });
    EXPECT_TRUE(found) << name;
    return *found;
  }

  FreshGameState fresh_;
  tempo::ComponentRegistry registry_;
  tempo::ScreenLibrary screens_{registry_};
  tempo::Engine engine_;
  std::vector<std::string> errors_;
  tempo::Lifetime life_;  // last: the handlers go first
};

// The window draws a frame only where it differs from the last one. Whatever changes (the
// dancer's every frame, a mark switched on and off, a slider moved, a text typed), the picture
// drawn so is the one drawn whole, pixel for pixel.
TEST_F(FrameCache, DrawingOnlyTheChangesGivesTheWholePicture) {
  ASSERT_TRUE(engine_.StartWithScreen("Gallery"));
  engine_.RunFrame(coretest::kFrame);
  Target changes(engine_.log());
  Target whole(engine_.log());
  // The first draw is whole in both Targets, which gives them the same starting picture.
  changes.Draw(engine_, true);
  // The steps build on each other: what one changes stays changed for the later ones. The empty
  // ones leave the dancer's own movement as the change to be found.
  const std::function<void()> steps[] = {
      [] {},
      [&] { Object("PressedMark").SetActive(true); },
      [] {},
      [&] { Object("PressedMark").SetActive(false); },
      [&] {
        auto* rect = Object("Handle").GetComponent<tempo::RectTransform>();
        rect->anchoredPosition.x += 120;
      },
      [&] { Object("NameField").GetComponent<tempo::InputField>()->SetText("A longer name"); },
      [&] {
        Object("Background").GetComponent<tempo::Image>()->color = {0.3f, 0.2f, 0.1f, 1};
      },
      // A stretched picture under what moves, and one over it.
      [&] { Object("Background").GetComponent<tempo::Image>()->sprite = "play/background"; },
      [&] {
        Object("Warm").GetComponent<tempo::RectTransform>()->anchoredPosition = {70, -60};
      },
      [&] {
        Object("Warm").GetComponent<tempo::RectTransform>()->anchoredPosition = {93, -77};
      },
      [&] {
        // Together with the earlier step the handle ends 42.7 to the right of where it began; the
        // fraction keeps its edges from being whole numbers.
        auto* rect = Object("Handle").GetComponent<tempo::RectTransform>();
        rect->anchoredPosition.x -= 77.3f;
      },
  };
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    steps[step]();
    // One engine frame for both Targets: a frame run between the two draws would move the dancer
    // on and make the pictures differ.
    engine_.RunFrame(coretest::kFrame);
    const std::vector<SDL_Rect> changed = changes.Draw(engine_, false);
    whole.Draw(engine_, true);
    EXPECT_FALSE(changed.empty());
    EXPECT_EQ(DifferingPixels(changes, whole), 0);
  }
  // The message after << is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(FrameCache, AStillFrameChangesNothingAndAMovingRigOnlyItsOwnArea) {
  ASSERT_TRUE(engine_.StartWithScreen("Gallery"));
  // The dancer moves in each frame, so it has to be off before a frame can equal the one before.
  Object("Dancer").SetActive(false);
  engine_.RunFrame(coretest::kFrame);
  Target target(engine_.log());
  target.Draw(engine_, true);
  engine_.RunFrame(coretest::kFrame);
  EXPECT_TRUE(target.Draw(engine_, false).empty());

  Object("Dancer").SetActive(true);
  engine_.RunFrame(coretest::kFrame);
  // This result is dropped because it holds the dancer's appearance; the next one compares two
  // frames that both show it.
  target.Draw(engine_, false);
  engine_.RunFrame(coretest::kFrame);
  const std::vector<SDL_Rect> moved = target.Draw(engine_, false);
  ASSERT_FALSE(moved.empty());
  // Within the dancer's stage, a small part of the picture.
  EXPECT_LT(AreaOf(moved), kOutput.width * kOutput.height / 8);
}

// A hundred pictures moving at once over a stretched background: many changes, one area.
TEST_F(FrameCache, ManyChangesAtOnceAreDrawnRightToo) {
  std::vector<tempo::RectTransform*> tiles;
  engine_.RegisterScreen("Tiles", [&](tempo::Engine& e) {
    tempo::GameObject& canvas = uitest::AddCanvas(e);
    uitest::AddPanel(e, "Back", canvas, {0, 0}, {1920, 1080}).GetComponent<tempo::Image>()->sprite =
        "play/background";
    // The tiles run diagonally from (-900, -400) to (882, 392). They are 60 wide but 18 apart, so
    // neighbours overlap, and their alpha of 0.8 lets what lies beneath show through: a wrong
    // order or a piece drawn twice would change the colours.
    for (int i = 0; i < 100; ++i) {
      tempo::GameObject& tile =
          uitest::AddPanel(e, "Tile", canvas, {-900.0f + 18 * i, -400.0f + 8 * i}, {60, 60});
      auto* image = tile.GetComponent<tempo::Image>();
      image->sprite = i % 2 ? "hud/finish_normal" : "";
      image->color = {0.2f + 0.008f * i, 0.5f, 0.9f - 0.008f * i, 0.8f};
      // Kept so that the steps below can move the tiles directly; the pointers hold while this
      // screen is up.
      tiles.push_back(tile.GetComponent<tempo::RectTransform>());
    }
  });
  ASSERT_TRUE(engine_.StartWithScreen("Tiles"));
  engine_.RunFrame(coretest::kFrame);
  Target changes(engine_.log());
  Target whole(engine_.log());
  changes.Draw(engine_, true);
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // The fractional shift adds up to (29.2, 12.4) over the four steps.
    for (tempo::RectTransform* tile : tiles)
      tile->anchoredPosition = tile->anchoredPosition + tempo::Vec2{7.3f, 3.1f};
    engine_.RunFrame(coretest::kFrame);
    // A hundred moved tiles must come back as a single rectangle, not as one or two for each tile.
    EXPECT_EQ(changes.Draw(engine_, false).size(), 1u);
    whole.Draw(engine_, true);
    EXPECT_EQ(DifferingPixels(changes, whole), 0);
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
