#include <gtest/gtest.h>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "ScriptRun.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "game/display/AspectKeeper.hpp"
#include "game/display/AspectManager.hpp"

namespace {

struct WindowState {
  int width;
  int height;
  std::string aspectType;
};

WindowState WindowOf(const tempo::Json& dump) {
  const tempo::Json& w = dump["window"];
  return {w["width"].get<int>(), w["height"].get<int>(), w["aspectType"].get<std::string>()};
}

void ExpectWindow(const tempo::Json& dump, int width, int height, const std::string& type) {
  const WindowState w = WindowOf(dump);
  EXPECT_EQ(w.width, width);
  EXPECT_EQ(w.height, height);
  EXPECT_EQ(w.aspectType, type);
}

TEST(AspectManager, StartUpSizesTheWindowFromItsWidth) {
  const auto run = RunScript("dump\n", {"--display", "1920x1080", "--window", "1280x800"});
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectWindow(run.dumps.at(0), 1280, 720, "Normal");
}

TEST(AspectManager, StartUpClampsToTheDisplayAtSixteenByNine) {
  const struct {
    const char* display;
    const char* window;
    int width, height;
  } cases[] = {{"2560x1080", "2400x1000", 1920, 1080},  // wider display: height bounds
               {"1280x1024", "1600x900", 1280, 720},    // narrower display: width bounds
               {"1920x1080", "320x200", 640, 360}};     // below the minimum width
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    const auto run = RunScript("dump\n", {"--display", c.display, "--window", c.window});
    const WindowState w = WindowOf(run.dumps.at(0));
    EXPECT_EQ(w.width, c.width);
    EXPECT_EQ(w.height, c.height);
  }
}

TEST(AspectManager, F1CyclesTheFixedSizes) {
  const auto fromLarge = RunScript(
      "dump\nkey F1\nframes 1\ndump\nwait 0.6\nkey F1\nframes 1\ndump\nwait 0.6\nkey F1\n"
      "frames 1\ndump\n",
      {"--window", "1920x1080"});
  ASSERT_EQ(fromLarge.dumps.size(), 4u);
  ExpectWindow(fromLarge.dumps[0], 1920, 1080, "Large");
  ExpectWindow(fromLarge.dumps[1], 1280, 720, "Normal");
  ExpectWindow(fromLarge.dumps[2], 960, 540, "Small");
  ExpectWindow(fromLarge.dumps[3], 1920, 1080, "Large");

  const auto fromOther = RunScript("dump\nkey F1\nframes 1\ndump\n", {"--window", "1400x788"});
  ExpectWindow(fromOther.dumps.at(0), 1400, 788, "Other");
  ExpectWindow(fromOther.dumps.at(1), 1920, 1080, "Large");
}

TEST(AspectManager, AResizeIsCorrectedOnceStillForHalfASecond) {
  // The frame of the change counts toward the half second: 15 frames at 30 per second.
  const auto run = RunScript("frames 1\nresize 1400 720\nframes 14\ndump\nframes 1\ndump\n");
  ASSERT_EQ(run.dumps.size(), 2u);
  ExpectWindow(run.dumps[0], 1400, 720, "Normal");  // still waiting
  ExpectWindow(run.dumps[1], 1400, 788, "Other");   // 787.5 rounds to the even 788
}

TEST(AspectManager, DraggingRestartsTheWait) {
  const auto run = RunScript(
      "frames 1\nresize 1300 720\nframes 10\nresize 1400 720\nframes 10\ndump\nframes 5\ndump\n");
  ExpectWindow(run.dumps.at(0), 1400, 720, "Normal");
  ExpectWindow(run.dumps.at(1), 1400, 788, "Other");
}

// The manager's own request is not a player's resize: the corrected 1400 x 788 would otherwise
// be corrected again half a second later, the tie letting the height lead to 1401 x 788.
TEST(AspectManager, AWindowStaysWhereItWasCorrectedTo) {
  const struct {
    const char* script;
    int width, height;
    const char* type;
  } cases[] = {
      {"frames 1\nresize 1400 720\nwait 0.5\nwait 2\ndump\n", 1400, 788, "Other"},
      {"frames 1\nresize 1000 500\nwait 0.5\nwait 2\ndump\n", 1000, 562, "Other"},
      {"wait 2\nkey F1\nframes 1\nwait 2\ndump\n", 960, 540, "Small"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const auto run = RunScript(c.script, {"--window", "1280x720"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectWindow(run.dumps.at(0), c.width, c.height, c.type);
  }
}

// A fixed size larger than the display is asked for as it is, then corrected like a player's
// resize half a second later; the corrected size stays.
TEST(AspectManager, AFixedSizeLargerThanTheDisplayIsCorrectedHalfASecondLater) {
  const struct {
    const char* display;
    const char* window;
    int width, height;  // the corrected size
    const char* type;
  } cases[] = {
      {"1280x1024", "960x540", 1280, 720, "Normal"},  // narrower display: the width bounds
      {"2560x900", "960x540", 1600, 900, "Other"},    // wider display: the height bounds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    const auto run =
        RunScript("key F1\nframes 1\ndump\nframes 14\ndump\nframes 1\ndump\nwait 2\ndump\n",
                  {"--display", c.display, "--window", c.window});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    ExpectWindow(run.dumps[0], 1920, 1080, "Large");
    ExpectWindow(run.dumps[1], 1920, 1080, "Large");  // still waiting
    ExpectWindow(run.dumps[2], c.width, c.height, c.type);
    ExpectWindow(run.dumps[3], c.width, c.height, c.type);
  }
}

// Where the display cannot hold the largest size, F1 goes on from the size it chose to the next
// one, not back to the largest for ever because the corrected size has no fixed type.
TEST(AspectManager, F1GoesOnFromALargestSizeTheDisplayCorrected) {
  const auto run =
      RunScript("key F1\nwait 1\ndump\nkey F1\nframes 1\ndump\nkey F1\nframes 1\ndump\n",
                {"--display", "2560x900", "--window", "960x540"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  ExpectWindow(run.dumps[0], 1600, 900, "Other");
  ExpectWindow(run.dumps[1], 1280, 720, "Normal");
  ExpectWindow(run.dumps[2], 960, 540, "Small");
  // A size of the player's own is Other as before: F1 from it is the largest.
  const auto dragged =
      RunScript("key F1\nwait 1\nresize 1000 563\nwait 1\nkey F1\nframes 1\ndump\n",
                {"--display", "2560x900", "--window", "960x540"});
  ASSERT_EQ(dragged.status, 0) << dragged.err;
  ExpectWindow(dragged.dumps.at(0), 1920, 1080, "Large");
}

// Narrower than the smallest window, the display's largest window is below it: the start-up
// size is corrected to the smallest window once, and that answer is not corrected again.
TEST(AspectManager, ADisplayBelowTheSmallestWindowSettles) {
  const auto run = RunScript("wait 1\ndump\nwait 3\ndump\n", {"--display", "500x400"});
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectWindow(run.dumps.at(0), 640, 360, "Other");
  ExpectWindow(run.dumps.at(1), 640, 360, "Other");
}

TEST(AspectManager, ARequestGrantedOnlyAfterTheFrameIsNoResizeEither) {
  FreshGameState fresh;
  tempo::Engine engine;
  tempo::HeadlessHost host(engine, coretest::kFrame);
  tempo::Display& display = engine.display();
  display.SetWindowRequestHandler(nullptr);  // requests wait, as in a window manager's window
  display.ReportWindowSize({1280, 720});
  engine.RegisterScreen("Late", [](tempo::Engine& e) {
    e.CreateObject("AspectManager").AddComponent<AspectManager>();
  });
  ASSERT_TRUE(engine.StartWithScreen("Late"));
  auto runFrames = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      host.RunFrame();
      if (auto request = display.TakeWindowRequest()) display.ReportWindowSize(*request);
    }
  };
  runFrames(1);
  display.ReportWindowSize({1400, 720});
  runFrames(16);
  EXPECT_EQ(display.windowSize(), (tempo::Size{1400, 788}));
  runFrames(60);
  EXPECT_EQ(display.windowSize(), (tempo::Size{1400, 788}));
}

TEST(AspectManager, TheSideThatChangedMostLeads) {
  const struct {
    int width, height;  // the player's resize of a 1280 x 720 window
    int expectedWidth, expectedHeight;
  } cases[] = {
      {1280, 768, 1365, 768},    // only the height changed
      {1380, 820, 1458, 820},    // equal changes: the height leads
      {3000, 1000, 1920, 1080},  // wider than the display: clamped, then the width leads
      {500, 720, 640, 360},      // narrower than the minimum: clamped, then the width leads
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const auto run = RunScript("frames 1\nresize " + std::to_string(c.width) + " " +
                               std::to_string(c.height) + "\nwait 0.5\ndump\n");
    const WindowState w = WindowOf(run.dumps.at(0));
    EXPECT_EQ(w.width, c.expectedWidth);
    EXPECT_EQ(w.height, c.expectedHeight);
  }
}

TEST(AspectKeeper, LetterboxesTheCameraInWindowsOfOtherShapes) {
  const struct {
    int width, height;
    tempo::Rect expected;
  } cases[] = {{2000, 1000, {0.0556f, 0, 0.8889f, 1}},
               {1600, 1200, {0, 0.125f, 1, 0.75f}},
               {1920, 1080, {0, 0, 1, 1}}};
  for (const auto& c : cases) {
    const tempo::Rect v = AspectKeeper::KeptViewport({16, 9}, {c.width, c.height});
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(v.width, c.expected.width, 1e-4f);
    EXPECT_NEAR(v.height, c.expected.height, 1e-4f);
  }
}

TEST(AspectKeeper, TheDumpShowsTheLetterboxedViewport) {
  // A 4:3 window that the player keeps resizing never settles, so the camera letterboxes it.
  const auto run = RunScript("frames 1\nresize 1600 1200\nframes 1\ndump\n");
  const tempo::Json viewport = run.dumps.at(0)["window"]["viewport"];
  EXPECT_NEAR(viewport[1].get<float>(), 0.125f, 1e-4f);
  EXPECT_NEAR(viewport[3].get<float>(), 0.75f, 1e-4f);
}

}  // namespace

namespace {

// Full screen is the player's: the start-up sizing and the corrections leave it alone, and
// only F1 takes the window out of it, to the next fixed size.
TEST(AspectManager, InFullScreenOnlyF1AsksForAWindowedSize) {
  FreshGameState fresh;
  tempo::Engine engine;
  tempo::HeadlessHost host(engine, coretest::kFrame);
  tempo::Display& display = engine.display();
  display.ReportWindowSize({1920, 1080});
  display.ReportFullscreen(true);
  engine.RegisterScreen("Full", [](tempo::Engine& e) {
    e.CreateObject("AspectManager").AddComponent<AspectManager>();
  });
  ASSERT_TRUE(engine.StartWithScreen("Full"));
  for (int i = 0; i < 20; ++i) host.RunFrame();
  EXPECT_EQ(AspectManager::CurrentAspectType(), AspectType::Large);
  engine.input().FeedKeyDown(tempo::Key::F1);
  host.RunFrame();
  EXPECT_EQ(display.windowSize(), (tempo::Size{1280, 720}));
  EXPECT_FALSE(display.fullscreen());
  EXPECT_EQ(AspectManager::CurrentAspectType(), AspectType::Normal);
  for (int i = 0; i < 20; ++i) host.RunFrame();
  EXPECT_EQ(display.windowSize(), (tempo::Size{1280, 720}));

  display.ReportFullscreen(true);
  host.Resize({1700, 1000});  // the display's own shape while filling it
  for (int i = 0; i < 20; ++i) host.RunFrame();
  EXPECT_EQ(display.windowSize(), (tempo::Size{1700, 1000}));
  EXPECT_TRUE(display.fullscreen());
}

}  // namespace
