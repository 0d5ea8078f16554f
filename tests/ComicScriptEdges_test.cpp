// The comic scripts at their edges: clicks in the middle of a step, a screen without the
// controller or with panels missing, and, through the headless runner, what the state dump shows
// of a comic up to the hand-over.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ComicScreen.hpp"
#include "game/comic/ComicManager.hpp"
#include "game/comic/ComicManagerTest.hpp"
#include "game/comic/ComicManagerTitle.hpp"
#include "platform/ui/Canvas.hpp"

namespace {

namespace fs = std::filesystem;
using namespace comictest;

// StubAdvManager's FadeIn passes the comic's request on to the screen's real OverlayUI, so this
// follows the click through to the overlay's image: alpha 0 is not enough, its object has to be
// switched off as well.
TEST(ComicScripts, AClickInTheStorysFirstStepCompletesTheScreensFadeIn) {
  ComicScreen<ComicManager> screen;
  screen.Frame();
  tempo::Image& image = *screen.overlay->OverlayImage();
  // These two checks make sure the fade is still near its start; without them a fade that had
  // already ended would let the test pass with nothing for the click to complete.
  ASSERT_TRUE(image.gameObject().activeSelf());
  ASSERT_GT(image.color.a, 0.9f);
  screen.Frame(true);
  EXPECT_EQ(screen.comic->ComicState(), 1);
  EXPECT_FALSE(image.gameObject().activeSelf());
  EXPECT_EQ(image.color.a, 0);
}

TEST(ComicScripts, AClickWhileTheHeartFloatsInLandsItAndItsFadeOutRunsOn) {
  ComicScreen<ComicManager> screen;
  while (screen.comic->ComicState() < 10) screen.Frame(true);
  // A frame without a click lets the heart set off but not arrive. The position check after it
  // proves there is a movement left for the next click to finish.
  screen.Frame();
  ASSERT_NE(screen.Position("heart"), kLaidOut);
  screen.Frame(true);
  EXPECT_EQ(screen.comic->ComicState(), 11);
  EXPECT_EQ(screen.Position("heart"), kLaidOut);
  EXPECT_GT(screen.Alpha("heart"), 0.9f) << "at full alpha, its fade-out just begun";
  // The click finishes the movement only. The fade-out belongs to the step it opens and needs
  // these further frames to bring alpha down to 0.
  coretest::RunFrames(screen.engine, 39);
  EXPECT_EQ(screen.Alpha("heart"), 0);
}

TEST(ComicScripts, AClickDuringACutToBlackShowsTheNextPairUnderAnOpaqueBlack) {
  ComicScreen<ComicManagerTitle> screen;
  screen.Frame();
  screen.Frame(true);  // during the bars' slide: both land at y 0
  EXPECT_EQ(screen.Position("cine_top").y, 0);
  EXPECT_EQ(screen.Position("cine_bottom").y, 0);
  // The same screen is used for all three cuts and its step number is not put back, so these
  // numbers have to rise. Each pass clicks on from where the last one stopped.
  for (int cut : {1, 3, 5}) {
    SCOPED_TRACE(cut);
    while (screen.comic->ComicState() < cut) screen.Frame(true);
    screen.Frame();
    // The black must still be partly transparent here, so that a high alpha after the click can
    // only come from the click completing the cut.
    ASSERT_LT(screen.Alpha("black"), 0.5f);
    screen.Frame(true);
    // The balloon that tells which pair is showing: cut 1 brings w1, cut 3 brings w2 and cut 5
    // brings w3.
    EXPECT_TRUE(screen.PanelObject(cut == 1 ? "w1" : cut == 3 ? "w2" : "w3").activeSelf());
    EXPECT_GT(screen.Alpha("black"), 0.8f) << "opaque at once, and a frame into its fade-out";
    coretest::RunFrames(screen.engine, 14);
    EXPECT_EQ(screen.Alpha("black"), 0);
  }
}

TEST(ComicScripts, AClickAsTheAlternateComicSlidesOnSendsTheSceneAwayAtOnce) {
  // Each slide gets a new ComicScreen, so step 7 is reached by clicks alone and not from the state
  // that the check of step 4 left behind.
  for (int slide : {4, 7}) {
    SCOPED_TRACE(slide);
    ComicScreen<ComicManagerTest> screen;
    while (screen.comic->ComicState() < slide) screen.Frame(true);
    // Copied before the click, because afterwards the panels that left are hidden and could no
    // longer be listed. The sliding step has already begun, so the list can also hold arriving
    // panels, which the loop below skips.
    const Keys leaving = screen.comic->ShownPanelKeys();
    screen.Frame();
    screen.Frame(true);
    for (const std::string& key : leaving) {
      if (slide == 4 && (key == "c2_1_bg" || key == "c2_1_tobin")) continue;
      if (slide == 7 && key == "c3_1") continue;
      SCOPED_TRACE(key);
      // One canvas width to the left: the canvas is 1920 wide, so a panel at x 40 has to end at
      // -1920 and be switched off.
      EXPECT_EQ(screen.Position(key).x, -1920);
      EXPECT_FALSE(screen.PanelObject(key).activeSelf());
    }
    // The arriving panel must be at its laid-out x of 40 in the same frame, not still on its way.
    EXPECT_EQ(screen.Position(slide == 4 ? "c2_1_bg" : "c3_1").x, kLaidOut.x);
  }
}

TEST(ComicScripts, TheAlternateComicNeverShowsItsSpareSceneThree) {
  ComicScreen<ComicManagerTest> screen;
  // No clicks here: the comic runs by its own timing until SwitchToPlayMode in the stub sets
  // Fading. PanelsJson lays every panel out active, so it is the comic that has to keep c3_2 off,
  // and it is checked after each frame.
  while (GameOrganizer::gameMode != GameMode::Fading) {
    screen.Frame();
    ASSERT_FALSE(screen.PanelObject("c3_2").activeSelf());
  }
}

// Starts the comic and clicks once a frame through its twelve steps.
void ClickThroughEveryStep(tempo::Engine& engine, ComicBase& comic) {
  // The screens that use this have no controller, whose Start would otherwise set the mode and
  // start the comic.
  GameOrganizer::gameMode = GameMode::Comic;
  comic.StartComic();
  for (int i = 0; i < 12; ++i) {
    // Pressed before the frame and released after it, so that the next round counts as a new press
    // and not as a button held down.
    engine.input().FeedPrimaryDown();
    engine.RunFrame(kFrame);
    engine.input().FeedPrimaryUp();
  }
}

TEST(ComicScripts, AStoryScreenWithoutItsControllerRunsTheComicWithoutIt) {
  FreshGameState fresh;
  tempo::Engine engine;
  engine.RegisterScreen("Story", [](tempo::Engine& e) {
    // Neither a controller nor an overlay is created, and the panels have no Image, only a
    // RectTransform.
    auto& root = e.CreateObject("Comic");
    root.AddComponent<ComicManagerTest>();
    for (std::string_view key : ComicManagerTest::kClipNames)
      e.CreateObject(std::string(key), &root).AddComponent<tempo::RectTransform>();
  });
  ASSERT_TRUE(engine.StartWithScreen("Story"));
  auto* comic = engine.FindComponent<ComicManagerTest>();
  ClickThroughEveryStep(engine, *comic);
  EXPECT_EQ(comic->ComicState(), 12);
  // It is the controller that sets Fading at the hand-over. With none on the screen the steps
  // still run out, and the mode stays as it was.
  EXPECT_EQ(GameOrganizer::gameMode, GameMode::Comic);
}

TEST(ComicScripts, APanelMissingFromTheLayoutIsAnErrorAndLeftOut) {
  FreshGameState fresh;
  tempo::Engine engine;
  // Attached before the screen starts, since the error is expected from the start itself: it is
  // checked before any frame has run.
  coretest::ErrorLines errors(engine);
  engine.RegisterScreen("Story", [](tempo::Engine& e) {
    auto& root = e.CreateObject("Comic");
    root.AddComponent<ComicManager>();
    // Added after the component, yet the error below counts it as 1 panel, so the comic collects
    // its panels later than its own creation.
    e.CreateObject("bg", &root).AddComponent<tempo::RectTransform>();
  });
  ASSERT_TRUE(engine.StartWithScreen("Story"));
  // Comparing the whole list also checks that the missing panels give one line together, not one
  // line each.
  EXPECT_EQ(
      errors.lines,
      (std::vector<std::string>{"ComicManager on \"Comic\" has 1 panels; its steps name 12"}));
  auto* comic = engine.FindComponent<ComicManager>();
  ClickThroughEveryStep(engine, *comic);
  EXPECT_EQ(comic->ComicState(), 12);
  EXPECT_EQ(comic->ShownPanelKeys(), Keys{}) << "bg went with the collection of step 5";
}

// "titleScene" names the comic's own object here, which exists but has no TitleComicHost. Loading
// the folder must fail then, with a message that names the object, the component and the field,
// before any engine runs the screen.
TEST(ComicScripts, AScreenFileMustNameTheTitleControllerForTheIntro) {
  TempDir dir;
  Write(dir / "screens" / "Title.json", R"({"objects": [
      {"name": "Comic", "components": [{"type": "ComicManagerTitle", "titleScene": "Comic"}]}]})");
  const auto registry = TestRegistry();
  tempo::ScreenLibrary library(registry);
  const tempo::Status error = library.LoadFolder(dir / "screens");
  ASSERT_FALSE(error.ok());
  EXPECT_NE(error.error().find("object \"Comic\", ComicManagerTitle, field \"titleScene\": object "
                               "\"Comic\" has no component of the referenced type"),
            std::string::npos)
      << error.error();
}

// ---------------------------------------------------------------------------------------------
// Through the headless runner: what the state dump shows of a comic, up to the hand-over

// The alternate story comic on a screen built in code, whose controller leaves for Gallery.
void RegisterStoryScreen(tempo::Engine& engine) {
  engine.RegisterScreen("Story", [](tempo::Engine& e) {
    auto& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<tempo::Canvas>();
    canvas.AddComponent<tempo::RectTransform>().size = {1920, 1080};
    auto& root = e.CreateObject("Comic", &canvas);
    root.AddComponent<tempo::RectTransform>().size = {1920, 1080};
    root.AddComponent<ComicManagerTest>();
    for (std::string_view key : ComicManagerTest::kClipNames) {
      auto& panel = e.CreateObject(std::string(key), &root);
      panel.AddComponent<tempo::RectTransform>().size = {400, 200};
      panel.AddComponent<tempo::Image>().color = {1, 1, 1, 1};
    }
    auto& overlayObject = e.CreateObject("OverlayUI", &canvas);
    auto& overlay = overlayObject.AddComponent<OverlayUI>();
    auto& image = e.CreateObject("Overlay", &overlayObject);
    image.AddComponent<tempo::RectTransform>().size = {1920, 1080};
    // The overlay, and the controller's references below, are set by hand, as no screen file is
    // read here to bind them by name.
    overlay.BindOverlay(tempo::HandleTo(&image.AddComponent<tempo::Image>()));
    auto& controller = e.CreateObject("Controller");
    controller.SetTag("AdvManager");
    auto& host = controller.AddComponent<StubAdvManager>();
    host.OverlayUI_ = tempo::HandleTo(&overlay);
    host.ComicCanvas = root.handle();
    // With a name set, the stub's SwitchToPlayMode goes on to a real scene change; left empty, it
    // would stop at Fading.
    host.nextScreen = "Gallery";
    ScreenTransition::Enter(overlay);
  });
}

TEST(ComicScripts, TheDumpShowsTheComicStepByStepUntilTheNextScreen) {
  // Five dumps: before any frame, after one frame, after the tap, after the hand-over and on the
  // next screen. The checks below use them by index in this order.
  const std::string script =
      "dump\nframes 1\ndump\ntap 0.5 0.5\ndump\nwait 11.5\ndump\nframes 31\ndump\n";
  std::istringstream in(script);
  std::ostringstream out, err;
  const fs::path data = fs::path(TEMPO_TEST_DATA_DIR) / "comic-dump";
  // Cleared before the run so that data left by an earlier one cannot affect it, and again before
  // the status check, so that a failed run leaves nothing behind either.
  fs::remove_all(data);
  const int status =
      tempo::RunTempo({"--headless", "--script", "-", "--start", "Story", "--data-dir",
                       data.c_str(), "--content", TEMPO_BUILD_CONTENT_DIR},
                      in, out, err, RegisterStoryScreen);
  fs::remove_all(data);
  ASSERT_EQ(status, 0) << err.str();
  std::vector<tempo::Json> dumps;
  std::istringstream lines(out.str());
  // Each dump is one line of JSON, so the number of lines is the number of dumps.
  for (std::string line; std::getline(lines, line);) dumps.push_back(tempo::Json::parse(line));
  ASSERT_EQ(dumps.size(), 5u);

  // No frame has run yet. The controller's Start sets Comic, which the second dump shows.
  EXPECT_EQ(dumps[0]["gameMode"], "Fading");
  EXPECT_EQ(dumps[0]["comic"]["shown"], tempo::Json::array()) << "all hidden at creation";
  const tempo::Json& first = dumps[1]["comic"];
  EXPECT_EQ(first["script"], "ComicManagerTest");
  EXPECT_EQ(first["comicState"], 0);
  EXPECT_EQ(first["thisSceneTime"], 1.5f);
  EXPECT_EQ(first["elapsedTime"], kFrame);
  EXPECT_EQ(first["shown"], tempo::Json::array({"c1_1"}));
  EXPECT_EQ(dumps[1]["gameMode"], "Comic");
  EXPECT_EQ(dumps[1]["overlay"]["active"], true) << "fading in";

  const tempo::Json& clicked = dumps[2]["comic"];  // the tap's press, then a frame
  EXPECT_EQ(clicked["comicState"], 1);
  // One frame before the tap and one with it: the click moves the comic to step 1 without setting
  // its clock forward or back to 0.
  EXPECT_EQ(clicked["elapsedTime"], 2 * kFrame);
  EXPECT_EQ(clicked["shown"], tempo::Json::array({"c1_1", "w1_1"}));
  EXPECT_EQ(dumps[2]["overlay"]["active"], false) << "the click completed the fade-in";

  // The comic still reports its last step and panels while the screen fades out; only the load of
  // Gallery turns its entry into null.
  EXPECT_EQ(dumps[3]["comic"]["comicState"], 10) << "handed over";
  EXPECT_EQ(dumps[3]["gameMode"], "Fading");
  EXPECT_EQ(dumps[3]["comic"]["shown"],
            tempo::Json::array({"c3_1", "c3_2_mirel", "c3_2_sabra", "w3"}));
  EXPECT_EQ(dumps[4]["screen"], "Gallery");
  EXPECT_EQ(dumps[4]["comic"], nullptr);
  EXPECT_NE(std::find(dumps[4]["events"].begin(), dumps[4]["events"].end(), "load Gallery"),
            dumps[4]["events"].end());
}

}  // namespace
