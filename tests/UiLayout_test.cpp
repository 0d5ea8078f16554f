/*
 * Checks where canvas elements land in output pixels, which of them count as shown, and what
 * painting sends to a painter in which order. The tests build a small object tree in a fresh
 * engine with the kit's helpers and then ask for placements, visibility or a paint pass. The
 * layout cases share one tree and differ in window and viewport alone, so a changed rectangle
 * comes from the fit to the window. Painting goes to a recorder that turns calls into strings,
 * which makes order and omissions comparable as one list.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "UiTestKit.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ScreenPainter.hpp"
#include "platform/ui/Text.hpp"

namespace {

using tempo::Rect;
using tempo::Vec2;

// The tolerance of a thousandth of a pixel absorbs float arithmetic and the four decimals of the
// expected values, such as 66.6667 for 100 * 2/3.
void ExpectRect(const Rect& expected, const Rect& actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-3);
  EXPECT_NEAR(expected.y, actual.y, 1e-3);
  EXPECT_NEAR(expected.width, actual.width, 1e-3);
  EXPECT_NEAR(expected.height, actual.height, 1e-3);
}

struct LayoutCase {
  const char* what;
  tempo::Size window;
  // In fractions of the window: 0.125 and 0.75 of a height of 960 give a top edge of 120 and a
  // height of 720.
  Rect viewport;
  Rect canvas;  // where the 1920 x 1080 canvas lands
  Rect panel;   // the panel below, in output pixels
  Rect child;   // and its child
};

// Names the case in test listings instead of its bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.what;
}

// The panel: anchored at the canvas's top-left corner, pivot at its own top-left, 100 units
// right and 50 down, 400 x 200 units, scaled by 0.5 on x. Its child: centred, 40 units up,
// 100 x 100 units, scaled by 2 on y; the panel's scale carries over.
class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, RectanglesIncludeViewportAnchorsPivotsAndParentScales) {
  const LayoutCase& c = GetParam();
  tempo::Engine engine;
  engine.display().ReportWindowSize(c.window);
  engine.display().SetCameraViewport(c.viewport);
  tempo::GameObject& canvas = uitest::AddCanvas(engine);
  tempo::GameObject& panel = uitest::AddElement(engine, "Panel", canvas, {100, -50}, {400, 200});
  auto& rect = *panel.GetComponent<tempo::RectTransform>();
  // Positions count y upwards, so an anchor y of 1 is the top edge and the -50 above moves the
  // panel down from it. The pivot must be the same corner for the position to give the panel's
  // top-left.
  rect.anchor = {0, 1};
  rect.pivot = {0, 1};
  rect.localScale = {0.5f, 1};
  tempo::GameObject& child = uitest::AddElement(engine, "Child", panel, {0, 40}, {100, 100});
  // Combined with the panel's 0.5 on x, the child becomes 50 x 200 units, which is 33.3 x 133.3
  // pixels at two thirds of a pixel per unit.
  child.GetComponent<tempo::RectTransform>()->localScale = {1, 2};
  tempo::GameObject& plain = engine.CreateObject("Plain", &child);

  ExpectRect(c.canvas, tempo::WindowPlacementOf(engine, canvas)->pixels);
  ExpectRect(c.panel, tempo::WindowPlacementOf(engine, panel)->pixels);
  ExpectRect(c.child, tempo::WindowPlacementOf(engine, child)->pixels);
  // Without a RectTransform an object takes its parent's rectangle.
  ExpectRect(c.child, tempo::WindowPlacementOf(engine, plain)->pixels);
}

// 1280 x 720: two thirds of a pixel per unit. Panel: x = 100 * 2/3, y = 50 * 2/3, width 400 *
// 0.5 * 2/3, height 200 * 2/3. Child: its centre 40 * 2/3 above the panel's centre (133.3, 100);
// 100 * 0.5 * 2/3 wide, 100 * 2 * 2/3 high. A 4:3 window letterboxed to (0, 0.125, 1, 0.75)
// shows the same picture 120 pixels lower. A 2:1 window with a full viewport fits the canvas by
// its height and centres it, 80 pixels from the left.
INSTANTIATE_TEST_SUITE_P(Windows, Layout,
                         ::testing::Values(LayoutCase{"full 1280x720",
                                                      {1280, 720},
                                                      {0, 0, 1, 1},
                                                      {0, 0, 1280, 720},
                                                      {66.6667f, 33.3333f, 133.3333f, 133.3333f},
                                                      {116.6667f, 6.6667f, 33.3333f, 133.3333f}},
                                           LayoutCase{"letterboxed 1280x960",
                                                      {1280, 960},
                                                      {0, 0.125f, 1, 0.75f},
                                                      {0, 120, 1280, 720},
                                                      {66.6667f, 153.3333f, 133.3333f, 133.3333f},
                                                      {116.6667f, 126.6667f, 33.3333f, 133.3333f}},
                                           LayoutCase{"centred in a wider 1440x720 viewport",
                                                      {1440, 720},
                                                      {0, 0, 1, 1},
                                                      {80, 0, 1280, 720},
                                                      {146.6667f, 33.3333f, 133.3333f, 133.3333f},
                                                      {196.6667f, 6.6667f, 33.3333f, 133.3333f}}),
                         [](const auto& info) {
                           // GoogleTest wants unique parameter names made of letters, digits and
                           // underscores, so "full 1280x720" becomes "full_1280x720". Two
                           // descriptions that differ only in punctuation would collide.
                           std::string name = info.param.what;
                           for (char& ch : name) {
                             // The cast matters because isalnum is undefined for negative values
                             // other than EOF, which a plain char can hold.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(LayoutOutside, ObjectsWithoutACanvasAboveAreNotLaidOutNorShown) {
  tempo::Engine engine;
  tempo::GameObject& root = engine.CreateObject("World");
  // Has a RectTransform and an Image like a panel on a canvas, so the missing canvas is what
  // leaves it without a placement.
  tempo::GameObject& thing = uitest::AddPanel(engine, "Thing", root, {0, 0}, {100, 100});
  EXPECT_FALSE(tempo::WindowPlacementOf(engine, thing));
  EXPECT_FALSE(tempo::IsShown(engine, thing));
}

TEST(LayoutOutside, ShownMeansActiveAndCentredInsideTheViewport) {
  tempo::Engine engine;
  tempo::GameObject& canvas = uitest::AddCanvas(engine);
  // The centre is at 960 + 900 = 1860 of 1920 units, inside, although the right edge at 1960
  // sticks out: partly cut off still counts as shown.
  tempo::GameObject& on = uitest::AddPanel(engine, "On", canvas, {900, 0}, {200, 100});
  // The centre is at 1960 units, past the right edge, while the left edge at 1860 is still inside.
  tempo::GameObject& off = uitest::AddPanel(engine, "Off", canvas, {1000, 0}, {200, 100});
  // Sits in the middle of the canvas, so only being inactive can hide it.
  tempo::GameObject& hidden = uitest::AddPanel(engine, "Hidden", canvas, {0, 0}, {200, 100});
  hidden.SetActive(false);
  EXPECT_TRUE(tempo::IsShown(engine, on));
  EXPECT_FALSE(tempo::IsShown(engine, off));  // slid out to the right of the picture
  EXPECT_FALSE(tempo::IsShown(engine, hidden));
}

// ---------------------------------------------------------------------------------------------
// Painting

class RecordingPainter : public tempo::Painter {
 public:
  tempo::Size OutputSize() const override { return {1280, 720}; }
  void Clear(tempo::Color c) override {
    // The colour channels are summed into one number, so black reads as 0.000000; std::to_string
    // gives six decimals, which the expected strings must match.
    calls.push_back("clear " + std::to_string(c.r + c.g + c.b) + " " + std::to_string(c.a));
  }
  void DrawImage(std::string_view sprite, const Rect& pixels, tempo::Color) override {
    calls.push_back("image " + std::string(sprite));
    // Only images add a rectangle, so an index here counts images and not entries of calls.
    rects.push_back(pixels);
  }
  void DrawText(std::string_view utf8, const Rect&, const tempo::TextStyle& style) override {
    // Records the height in pixels, after scaling, and not the font size in layout units.
    calls.push_back("text " + std::string(utf8) + " " + std::to_string(style.pixelHeight));
  }
  // Triangles leave no trace in calls, so the expected list can't tell whether any were drawn.
  void DrawTriangles(std::string_view, std::span<const tempo::PaintVertex>,
                     std::span<const int>) override {}

  std::vector<std::string> calls;
  std::vector<Rect> rects;
};

// The object must already have an Image, as one from AddPanel does. Returning the image lets a
// caller go on to change its colour, disable it or reach its object in the same statement.
tempo::Image& SpriteOn(tempo::GameObject& object, std::string sprite) {
  auto& image = *object.GetComponent<tempo::Image>();
  image.sprite = std::move(sprite);
  return image;
}

TEST(PaintScreen, ClearsBlackThenPaintsKeptThenScreenInTreeOrderSkippingWhatIsNotShown) {
  tempo::Engine engine;
  tempo::GameObject& kept = uitest::AddCanvas(engine, "KeptCanvas");
  SpriteOn(uitest::AddPanel(engine, "K", kept, {0, 0}, {10, 10}), "kept");
  engine.KeepAcrossScreens(kept);

  tempo::GameObject& canvas = uitest::AddCanvas(engine);
  tempo::GameObject& a = uitest::AddPanel(engine, "A", canvas, {0, 0}, {300, 150});
  SpriteOn(a, "a");
  SpriteOn(uitest::AddPanel(engine, "A1", a, {0, 0}, {10, 10}), "a1");
  SpriteOn(uitest::AddPanel(engine, "Off", canvas, {0, 0}, {10, 10}), "off")
      .gameObject()
      .SetActive(false);
  // Active and enabled, but fully transparent: this alone must keep it out of the list.
  SpriteOn(uitest::AddPanel(engine, "Clear", canvas, {0, 0}, {10, 10}), "clear").color.a = 0;
  SpriteOn(uitest::AddPanel(engine, "Disabled", canvas, {0, 0}, {10, 10}), "disabled")
      .SetEnabled(false);
  // Created after A1 under the same parent, so it is expected after A1 and before B, A's later
  // sibling. Its 30 units come out as 20 pixels.
  auto& label = engine.CreateObject("Label", &a).AddComponent<tempo::Text>();
  label.text = "hello";
  label.fontSize = 30;
  SpriteOn(uitest::AddPanel(engine, "B", canvas, {0, 0}, {10, 10}), "b");
  tempo::GameObject& world = engine.CreateObject("World");
  SpriteOn(uitest::AddPanel(engine, "Loose", world, {0, 0}, {10, 10}), "loose");

  RecordingPainter painter;
  tempo::PaintScreen(engine, painter);
  EXPECT_EQ(painter.calls,
            (std::vector<std::string>{"clear 0.000000 1.000000", "image kept", "image a",
                                      "image a1", "text hello 20.000000", "image b"}));
  // Index 1 is A, after the kept image: 300 x 150 units become 200 x 100 pixels, centred on (640,
  // 360), so the corner is at (540, 310).
  ExpectRect({540, 310, 200, 100}, painter.rects[1]);
}

}  // namespace
