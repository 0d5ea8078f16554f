// The gamepad in the platform's input: the stick's cursor (its speed, dead zone, bounds and
// where it starts), A as the primary pointer button at the cursor, a pad that goes, the
// cursor's showing and hiding; the script's pad lines; and a recording of pad input that
// gives the same input, frame by frame, when it is read back.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "UiTestKit.hpp"
#include "app/InputRecorder.hpp"
#include "app/Script.hpp"
#include "platform/Display.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScreenPainter.hpp"

namespace {

using tempo::Display;
using tempo::Input;
using tempo::PadButton;
using tempo::Vec2;

using coretest::kFrame;

class PadInput : public ::testing::Test {
 protected:
  // With a 1280 x 720 window and no bars, a pointer that starts at the centre is at (640, 360),
  // which the expected positions below build on.
  PadInput() { display.ReportWindowSize({1280, 720}); }

  // Runs `frames` frames of kFrame.
  void Frames(int frames) {
    // What was fed stays in force between frames, so a stick or button fed once counts as held
    // through all of them.
    for (int i = 0; i < frames; ++i) input.BeginFrame(kFrame);
  }

  // Declared before input, which is constructed from it; members are built in this order.
  Display display;
  Input input{display};
};

TEST_F(PadInput, TheStickMovesThePointerAViewHeightASecondAtFullPushAndNotInTheDeadZone) {
  struct Case {
    Vec2 stick;
    Vec2 after30Frames;  // from 640 360, in window pixels
  };
  const Case cases[] = {
      {{0, 1}, {640, 0}},           // up: a second crosses the 720 pixels, kept on the view
      {{0, -0.6f}, {640, 720}},     // half of the push past the dead zone: 360 pixels
      {{1, 0}, {1280, 360}},        // right, stopped at the edge
      {{-0.6f, 0}, {280, 360}},     // 360 pixels left
      {{0.15f, 0.1f}, {640, 360}},  // inside the dead zone
      {{-0.2f, 0}, {640, 360}},     // on its edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y);
    // A new input for each case, so that no stick or pointer position carries over from the case
    // before.
    Input fresh(display);
    fresh.FeedPointerPixels({640, 360});
    fresh.FeedPadConnected(true);
    fresh.FeedPadStick(c.stick);
    for (int i = 0; i < 30; ++i) fresh.BeginFrame(kFrame);
    EXPECT_NEAR(fresh.PointerPixels().x, c.after30Frames.x, 0.01f);
    EXPECT_NEAR(fresh.PointerPixels().y, c.after30Frames.y, 0.01f);
  }
}

TEST_F(PadInput, TheStickKeepsThePointerOnTheLetterboxedView) {
  // The view is 960 pixels wide, from x 160 to x 1120. Its height is still the full 720, so the
  // stick's speed is unchanged.
  display.SetCameraViewport({0.125f, 0, 0.75f, 1});  // bars of 160 pixels left and right
  input.FeedPadConnected(true);
  input.FeedPadStick({-1, 0});
  // From 640 to the bar is 480 pixels, or 20 frames at 24 each; the other 40 frames push against
  // the edge.
  Frames(60);
  EXPECT_FLOAT_EQ(input.PointerPixels().x, 160);
  EXPECT_FLOAT_EQ(input.PointerView().x, 0);
}

TEST_F(PadInput, TheStickGoesOnFromWhereTheMouseLeftThePointer) {
  input.FeedPointerPixels({100, 100});
  // The mouse position gets a frame of its own, so that the pad starts from a pointer that is
  // already settled.
  input.BeginFrame(kFrame);
  input.FeedPadConnected(true);
  input.FeedPadStick({1, 0});
  input.BeginFrame(kFrame);
  EXPECT_NEAR(input.PointerPixels().x, 124, 0.001f);
  // PointerBeforePad keeps the place from before this frame's stick step, while PointerPixels has
  // the 24 pixels added.
  EXPECT_EQ(input.PointerBeforePad(), (Vec2{100, 100}));
  EXPECT_TRUE(input.PointerMovedByPad());
}

// Stick and button are fed before the same frame, which shows the order inside BeginFrame: the
// stick moves the cursor first and the press is then placed at its new position, 360 - 24 = 336,
// not at the centre.
TEST_F(PadInput, APressesAndReleasesThePrimaryButtonWhereTheCursorIs) {
  input.FeedPadConnected(true);
  input.FeedPadStick({0, 1});
  input.FeedPadButton(PadButton::A, true);
  input.BeginFrame(kFrame);
  // Pressed where this frame's stick took the cursor from the centre.
  ASSERT_EQ(input.PointerButtons().size(), 1u);
  EXPECT_EQ(input.PointerButtons()[0].pixels, input.PointerPixels());
  EXPECT_NEAR(input.PointerPixels().y, 336, 0.001f);
  EXPECT_TRUE(input.PrimaryWentDown());
  EXPECT_TRUE(input.PadWentDown(PadButton::A));
  input.FeedPadButton(PadButton::A, true);  // a held button cannot go down again
  Frames(5);
  EXPECT_TRUE(input.PrimaryHeld());
  EXPECT_FALSE(input.PrimaryWentDown());
  input.FeedPadButton(PadButton::A, false);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.PrimaryWentUp());
  EXPECT_FALSE(input.PrimaryHeld());
}

TEST_F(PadInput, APadThatGoesReleasesAAndItsStickAndIsIgnoredUntilItComesBack) {
  input.FeedPadConnected(true);
  input.FeedPadButton(PadButton::A, true);
  input.FeedPadButton(PadButton::Start, true);
  input.FeedPadStick({0, 1});
  input.BeginFrame(kFrame);
  ASSERT_TRUE(input.PrimaryHeld());
  // No release is fed for A, Start or the stick. The disconnect alone has to produce the releases,
  // or the primary button would stay held with no pad left to let it go.
  input.FeedPadConnected(false);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.PrimaryWentUp());
  EXPECT_FALSE(input.PrimaryHeld());
  EXPECT_FALSE(input.Pad().connected);
  EXPECT_TRUE(input.Pad().wentUp.test(static_cast<std::size_t>(PadButton::Start)));
  EXPECT_FALSE(input.PointerMovedByPad());
  EXPECT_FALSE(input.PadCursorShown());

  // Input fed while no pad is connected must leave no trace: no press, and no movement from a full
  // push to the right.
  input.FeedPadButton(PadButton::A, true);
  input.FeedPadButton(PadButton::B, true);
  input.FeedPadStick({1, 0});
  const Vec2 before = input.PointerPixels();
  input.BeginFrame(kFrame);
  EXPECT_FALSE(input.PrimaryWentDown());
  EXPECT_FALSE(input.PadWentDown(PadButton::B));
  EXPECT_EQ(input.PointerPixels(), before);
}

TEST_F(PadInput, TheCursorShowsWhileThePadMovesItAndHidesWhenTheMouseMoves) {
  input.FeedPadConnected(true);
  input.BeginFrame(kFrame);
  EXPECT_FALSE(input.PadCursorShown());  // plugged in, not yet used
  input.FeedPadStick({0.5f, 0.5f});
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.PadCursorShown());
  // An empty Vec2 centres the stick, so the next frames have no pad movement at all.
  input.FeedPadStick({});
  Frames(3);
  EXPECT_TRUE(input.PadCursorShown());  // still where the pad left it
  // Feeds the position the pointer already has. The cursor hides on a change of position, not on
  // the mere arrival of a mouse position.
  input.FeedPointerPixels(input.PointerPixels());
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.PadCursorShown()) << "the mouse did not move";
  input.FeedPointerPixels({10, 10});
  input.BeginFrame(kFrame);
  EXPECT_FALSE(input.PadCursorShown());
  // A button is enough to bring the cursor back; it appears where the pointer is, without any
  // stick movement.
  input.FeedPadButton(PadButton::A, true);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(input.PadCursorShown());
  EXPECT_EQ(input.PointerPixels(), (Vec2{10, 10})) << "A presses where the mouse left it";
}

// The images the screen paints, with their rectangles, on an output `scale` times the window.
class ImageList : public tempo::Painter {
 public:
  // The window stays 1280 x 720 whatever the scale, so a scale of 2 stands for a display with
  // twice as many output pixels as window pixels.
  explicit ImageList(int scale) : scale_(scale) {}
  tempo::Size OutputSize() const override { return {1280 * scale_, 720 * scale_}; }
  void Clear(tempo::Color) override {}
  void DrawImage(std::string_view sprite, const tempo::Rect& pixels, tempo::Color) override {
    // Kept in the order of the calls, so a later entry is painted over an earlier one. The sprite
    // name is copied, because the view passed in need not outlive the call.
    images.emplace_back(sprite, pixels);
  }
  void DrawText(std::string_view, const tempo::Rect&, const tempo::TextStyle&) override {}
  void DrawTriangles(std::string_view, std::span<const tempo::PaintVertex>,
                     std::span<const int>) override {}
  std::vector<std::pair<std::string, tempo::Rect>> images;

 private:
  int scale_;
};

// The pointer is in window pixels but painting is in output pixels, so the cursor has to be
// scaled. One frame down puts the pointer at (640, 384); at scale 2 the cursor must be at (1280,
// 768) and 72 pixels high instead of 36.
TEST(PadCursorPainting, TheCursorIsPaintedLastWithItsTipAtThePointerWhileShown) {
  tempo::Engine engine;
  engine.display().ReportWindowSize({1280, 720});
  tempo::GameObject& canvas = uitest::AddCanvas(engine);
  uitest::AddPanel(engine, "Panel", canvas, {0, 0}, {1920, 1080})
      .GetComponent<tempo::Image>()
      ->sprite = "panel";
  engine.input().FeedPadConnected(true);
  engine.input().FeedPadStick({0, -1});
  engine.RunFrame(kFrame);  // from the centre, 24 pixels down
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    ImageList painter(scale);
    tempo::PaintScreen(engine, painter);
    ASSERT_EQ(painter.images.size(), 2u);
    EXPECT_EQ(painter.images[0].first, "panel");
    EXPECT_EQ(painter.images[1].first, tempo::kPadCursorSprite);
    const tempo::Rect cursor = painter.images[1].second;
    EXPECT_FLOAT_EQ(cursor.x, 640.0f * scale);
    EXPECT_NEAR(cursor.y, 384.0f * scale, 0.001f);
    EXPECT_FLOAT_EQ(cursor.height, 0.05f * 720 * scale);  // 5 % of the view's height
  }
  // The stick is centred first, so that the mouse makes this frame's only move.
  engine.input().FeedPadStick({});
  engine.input().FeedPointerPixels({10, 10});
  engine.RunFrame(kFrame);
  ImageList painter(1);
  tempo::PaintScreen(engine, painter);
  EXPECT_EQ(painter.images.size(), 1u) << "the mouse moved: no cursor";
}

TEST(ScriptPad, PadLinesParseAndMalformedOnesAreRefused) {
  using Action = tempo::ScriptCommand::PadAction;
  const tempo::ParsedScript parsed = tempo::ParseScript(
      "pad connect\npad press A\npad release start\npad stick -1 0.25\npad disconnect\n");
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  ASSERT_EQ(parsed.commands.size(), 5u);
  EXPECT_EQ(parsed.commands[1].padAction, Action::Press);
  EXPECT_EQ(parsed.commands[2].padButton, PadButton::Start);
  EXPECT_EQ(parsed.commands[3].x, -1);
  EXPECT_EQ(parsed.commands[3].y, 0.25f);
  EXPECT_EQ(parsed.commands[4].padAction, Action::Disconnect);
  // Covers a missing action, missing arguments, an unknown button or action, a stick value outside
  // -1 to 1 or not a number, and a word left over at the end.
  for (const char* line : {"pad", "pad press", "pad press X", "pad stick 0", "pad stick 1.5 0",
                           "pad stick 0 nan", "pad connect now", "pad hold A"}) {
    const tempo::ParsedScript bad = tempo::ParseScript(std::string("frames 1\n") + line + "\n");
    ASSERT_TRUE(bad.error) << line;
    EXPECT_EQ(bad.error->line, 2) << line;
  }
}

// A recording of pad input read back into an input of its own, the way a replay feeds it:
// each frame's presses, releases, pad state and pointer come out as they went in.
void Replay(const std::string& recording, Input& input, std::vector<std::string>& frames,
            const std::function<std::string(const Input&)>& describe) {
  const tempo::ParsedScript parsed = tempo::ParseScript(recording);
  // A failed ASSERT leaves only this helper, not the calling test. The frames then stay empty, and
  // the caller's comparison fails too.
  ASSERT_FALSE(parsed.error) << parsed.error->message << "\n" << recording;
  using Kind = tempo::ScriptCommand::Kind;
  using Action = tempo::ScriptCommand::PadAction;
  // A dt command sets the length of the frames after it, until the next one; before the first it
  // is kFrame.
  float seconds = kFrame;
  // Commands are fed in the order they were written, because the order of presses and releases
  // within a frame decides what that frame reports.
  for (const tempo::ScriptCommand& c : parsed.commands) {
    if (c.kind == Kind::Dt) seconds = c.x;
    if (c.kind == Kind::Pixels) input.FeedPointerPixels({c.x, c.y});
    if (c.kind == Kind::Down) input.FeedPrimaryDown();
    if (c.kind == Kind::Up) input.FeedPrimaryUp();
    if (c.kind == Kind::Pad && c.padAction == Action::Connect) input.FeedPadConnected(true);
    if (c.kind == Kind::Pad && c.padAction == Action::Disconnect) input.FeedPadConnected(false);
    if (c.kind == Kind::Pad && (c.padAction == Action::Press || c.padAction == Action::Release))
      input.FeedPadButton(c.padButton, c.padAction == Action::Press);
    if (c.kind == Kind::Pad && c.padAction == Action::Stick) input.FeedPadStick({c.x, c.y});
    // Runs one BeginFrame whatever the command's count is, so the recording must hold one frames
    // command for each recorded frame.
    if (c.kind == Kind::Frames) {
      input.BeginFrame(seconds);
      frames.push_back(describe(input));
    }
  }
}

// Each entry of feeds is the input of one frame, and state carries over from entry to entry, so
// their order matters. Together they cover pad and mouse sharing the pointer, several changes
// within one frame, and the pad going while things are held.
TEST(PadRecording, ARecordingOfPadInputGivesTheSameInputEveryFrame) {
  const std::vector<std::function<void(Input&)>> feeds = {
      [](Input&) {},
      [](Input& in) { in.FeedPadConnected(true); },
      [](Input& in) {
        in.FeedPadStick({0.7f, -0.3f});
      },
      [](Input& in) { in.FeedPadButton(PadButton::A, true); },
      [](Input& in) {
        in.FeedPadStick({-0.1f, 0.9f});
      },
      [](Input& in) {  // the mouse takes the pointer while A holds it
        // The stick from the entry before is still pushed, so this frame has both a mouse position
        // and a stick step to reproduce.
        in.FeedPointerPixels({300, 200});
      },
      [](Input& in) {
        // B goes down and up within one frame. It is not held at the end, so the recording must
        // keep both edges and not just the final state.
        in.FeedPadButton(PadButton::B, true);
        in.FeedPadButton(PadButton::B, false);
        in.FeedPadButton(PadButton::Start, true);
      },
      [](Input& in) {
        // Start is held from the frame before, so it ends held again, having gone up and down in
        // between.
        in.FeedPadButton(PadButton::Start, false);
        in.FeedPadButton(PadButton::Start, true);
        // The primary button's own release and press arrive while A is holding it.
        in.FeedPrimaryUp();
        in.FeedPrimaryDown();
      },
      [](Input& in) { in.FeedPadConnected(false); },  // A, Start and the stick held
      [](Input& in) {
        in.FeedPointerPixels({0, 0});
      },
      [](Input& in) {
        // A pad that comes, clicks and goes before a single frame has run.
        in.FeedPadConnected(true);
        in.FeedPadButton(PadButton::A, true);
        in.FeedPadButton(PadButton::A, false);
        in.FeedPadConnected(false);
      },
  };
  // Turns what the input reports into one string a frame, so that a mismatch prints readably.
  // Floats are written with the stream's default six significant digits, so smaller differences do
  // not count.
  const auto describe = [](const Input& in) {
    std::ostringstream text;
    text << in.PointerPixels().x << "," << in.PointerPixels().y << " held " << in.PrimaryHeld()
         << " cursor " << in.PadCursorShown() << " pad " << in.Pad().connected << " "
         << in.Pad().held << in.Pad().wentDown << in.Pad().wentUp << " stick " << in.Pad().stick.x
         << "," << in.Pad().stick.y << " presses";
    for (const auto& b : in.PointerButtons())
      text << " " << b.down << "@" << b.pixels.x << "," << b.pixels.y;
    return text.str();
  };
  Display display;
  display.ReportWindowSize({1280, 720});
  Input live(display);
  std::ostringstream out;
  tempo::InputRecorder recorder(out, "Play", {1280, 720});
  std::vector<std::string> liveFrames;
  // The recorder brackets BeginFrame: FrameStarts comes after the feed and before the frame, and
  // FrameRan after it, when the input holds that frame's result. The description is taken at the
  // same point as in Replay.
  for (const auto& feed : feeds) {
    feed(live);
    recorder.FrameStarts(display);
    live.BeginFrame(kFrame);
    recorder.FrameRan(live, kFrame);
    liveFrames.push_back(describe(live));
  }
  // Shares the live input's display, so the same window size and view bounds apply to both.
  Input replayed(display);
  std::vector<std::string> replayFrames;
  Replay(out.str(), replayed, replayFrames, describe);
  EXPECT_EQ(replayFrames, liveFrames) << out.str();
  // Stick values are written in short decimal form, 0.7 and not the longer digits of the nearest
  // float.
  EXPECT_NE(out.str().find("\npad stick 0.7 -0.3\n"), std::string::npos) << out.str();
}

}  // namespace
