// The game in its real window on a virtual X display, played with real X mouse events
// (xdotool) by tests/window/real_mouse.sh, while its script only dumps the state every frame:
// a first run from the language window to the play screen by clicks alone, and the option
// menu and a settings slider worked by a click and a drag.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AwaitReport.hpp"
#include "PaintFixture.hpp"
#include "SettingsFile.hpp"
#include "VirtualDisplay.hpp"
#include "platform/Json.hpp"

namespace {

namespace fs = std::filesystem;
using tempo::Json;

struct MouseRun {
  int status;
  std::vector<Json> dumps;
  std::string err;
};

// The built game as `scripts/run` starts it (plus `extra`), on a fresh data directory in
// `dir`, played through the part of real_mouse.sh named. The sanitizer build checks the run
// for leaks as well, quiet only about the system libraries that tests/lsan.supp names.
MouseRun PlayWithTheMouse(const fs::path& dir, const std::string& part,
                          const std::string& extra = "", bool windowManager = false) {
  std::ofstream script(dir / "script.txt");
  // A dump every frame (30 a second) for the driver to wait on, for twice the limit of a wait:
  // the driver ends the run long before.
  for (int i = 0; i < 30 * 2 * kHangLimit.count(); ++i) script << "frames 1\ndump\n";
  script.close();
  // Under openbox, as a player's desktop would manage the window, when asked.
  std::ofstream(dir / "desktop.sh")
      << "#!/bin/sh\n"
      << (windowManager ? StartWindowManager() : "") << "sh \"$@\"\nstatus=$?\n"
      << (windowManager ? "kill $window_manager 2>/dev/null\n" : "") << "exit $status\n";
  const std::string command =
      AwaitLimitEnvironment() + XvfbRun() + "sh " + (dir / "desktop.sh").string() + " " +
      std::string(TEMPO_SOURCE_DIR) + "/tests/window/real_mouse.sh " + dir.string() + " " + part +
      " env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 "
      "LSAN_OPTIONS=suppressions=" +
      std::string(TEMPO_SOURCE_DIR) + "/tests/lsan.supp " + std::string(TEMPO_BINARY) + " " +
      extra + " --data-dir " + (dir / "data").string() + " --script " +
      (dir / "script.txt").string() + " 2> " + (dir / "driver.txt").string();
  MouseRun run{std::system(command.c_str()), {}, {}};
  std::stringstream err;
  err << std::ifstream(dir / "driver.txt").rdbuf() << std::ifstream(dir / "err.txt").rdbuf();
  run.err = err.str();
  std::ifstream out(dir / "out.txt");
  for (std::string line; std::getline(out, line);) {
    // The last line may be cut off where the game was ended.
    Json dump = Json::parse(line, nullptr, false);
    if (!dump.is_discarded()) run.dumps.push_back(std::move(dump));
  }
  return run;
}

std::vector<std::string> LoadsOf(const std::vector<Json>& dumps) {
  std::vector<std::string> loads;
  for (const Json& dump : dumps) {
    for (const Json& event : dump["events"]) {
      const std::string text = event.get<std::string>();
      if (text.rfind("load ", 0) == 0) loads.push_back(text.substr(5));
    }
  }
  return loads;
}

#define FAIL_WITHOUT_A_DESKTOP()                                            \
  if (!HaveCommand("xvfb-run"))                                             \
    GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)"; \
  if (!HaveCommand("xdotool"))                                              \
  GTEST_FAIL() << "xdotool is not installed (scripts/test installs "        \
                  "it)"

TEST(RealMouse, AFirstRunReachesThePlayScreenByClicksAlone) {
  FAIL_WITHOUT_A_DESKTOP();
  const fs::path dir = paint_fixture::FreshDir("mouse-journey");
  const MouseRun run = PlayWithTheMouse(dir, "journey");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.dumps.empty()) << run.err;
  EXPECT_EQ(LoadsOf(run.dumps), (std::vector<std::string>{"Boot", "TitleE", "AdvE", "Play"}));
  const Json& last = run.dumps.back();
  EXPECT_EQ(last["screen"], "Play");
  EXPECT_EQ(last["gameMode"], "Playing");
  EXPECT_EQ(last["save"]["selectLang"], "E") << "the click on the English button";
  EXPECT_EQ(last["menus"]["manual"]["open"], true) << "the first play's manual";
  const Json stored = ReadSettingsFile(dir / "data");
  EXPECT_EQ(stored["selectLang"], "E");
  EXPECT_EQ(stored["isViewManual"], true);
  fs::remove_all(dir);
}

void ExpectTheMusicSliderFollowedTheDrag(const MouseRun& run, const fs::path& dataDir) {
  bool menuOpened = false;
  std::vector<float> music;  // the music slider from the moment the settings window shows
  for (const Json& dump : run.dumps) {
    menuOpened = menuOpened || dump["menus"]["option"]["isOpen"] == true;
    if (dump["menus"]["setting"] == true) music.push_back(dump["menus"]["sliders"][0]);
  }
  EXPECT_TRUE(menuOpened);
  ASSERT_FALSE(music.empty()) << "the settings window never opened";
  EXPECT_FLOAT_EQ(music.front(), 0.8f);
  // The pointer held halfway, then at the end of the drag; a pixel is at most 1/312 of the
  // range.
  bool halfway = false;
  for (std::size_t i = 1; i < music.size(); ++i) {
    EXPECT_LE(music[i], music[i - 1]) << "the handle went back against the drag";
    halfway = halfway || std::abs(music[i] - 0.55f) < 0.005f;
  }
  EXPECT_TRUE(halfway) << "no dump showed the handle where the pointer was held halfway";
  EXPECT_NEAR(music.back(), 0.3f, 0.005f);

  const Json& last = run.dumps.back();
  EXPECT_EQ(last["menus"]["setting"], true);
  EXPECT_EQ(last["save"]["bgmVolumeRate"], last["menus"]["sliders"][0]);
  EXPECT_NEAR(last["channels"]["BGM"]["volume"].get<float>(), 0.2f * music.back(), 1e-5f);
  EXPECT_EQ(last["menus"]["sliders"],
            Json::parse("[" + last["menus"]["sliders"][0].dump() + ", 0.8, 0.8, 0.5, 0.5]"))
      << "only the music slider moved";
  EXPECT_FLOAT_EQ(ReadSettingsFile(dataDir)["bgmVolumeRate"].get<float>(), music.back())
      << "the drag's value saved to the settings file";
}

// The play screen in the default window, in one that the game itself brings to 16:9 at another
// size, and in full screen under a window manager: the driver maps the layout onto whatever size
// the window has.
TEST(RealMouse, TheOptionMenuOpensOnAClickAndTheMusicSliderFollowsADrag) {
  FAIL_WITHOUT_A_DESKTOP();
  const struct {
    const char* part;
    const char* window;
    bool windowManager;
  } cases[] = {
      {"settings", "", false},
      {"settings", "--window 1000x700", false},
      {"fullscreen_settings", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " " + c.window);
    if (c.windowManager && !HaveCommand("openbox")) {
      ADD_FAILURE() << "openbox is not installed (scripts/test installs it)";
      continue;
    }
    const fs::path dir = paint_fixture::FreshDir("mouse-settings");
    const MouseRun run =
        PlayWithTheMouse(dir, c.part, "--start Play " + std::string(c.window), c.windowManager);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.dumps.empty()) << run.err;
    ExpectTheMusicSliderFollowedTheDrag(run, dir / "data");
    fs::remove_all(dir);
  }
}

// Full screen is left by F1 as well, for the next fixed size (the window at start is 1280 x 720,
// Normal; full screen 1920 x 1080 is Large).
TEST(RealMouse, F1InFullScreenLeavesItForTheNextSize) {
  FAIL_WITHOUT_A_DESKTOP();
  if (!HaveCommand("openbox"))
    GTEST_FAIL() << "openbox is not installed (scripts/test installs it)";
  const fs::path dir = paint_fixture::FreshDir("mouse-fullscreen-f1");
  const MouseRun run = PlayWithTheMouse(dir, "fullscreen_f1", "--start Play", true);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.dumps.empty()) << run.err;
  bool wasFullscreen = false;
  for (const Json& dump : run.dumps)
    wasFullscreen = wasFullscreen || dump["window"]["width"] == 1920;
  EXPECT_TRUE(wasFullscreen);
  const Json& window = run.dumps.back()["window"];
  EXPECT_EQ(window["width"], 1280);
  EXPECT_EQ(window["height"], 720);
  EXPECT_EQ(window["aspectType"], "Normal");
  fs::remove_all(dir);
}

// A button let go while the window is minimised or unmapped never reaches the window: the game
// lets go when it is hidden, so the music slider stays where the drag left it while the bare
// pointer crosses its track afterwards, and the next click on the track is a press again.
TEST(RealMouse, AButtonLetGoWhileTheWindowIsHiddenIsReleased) {
  FAIL_WITHOUT_A_DESKTOP();
  if (!HaveCommand("openbox"))
    GTEST_FAIL() << "openbox is not installed (scripts/test installs it)";
  for (const char* part : {"hidden_release_minimise", "hidden_release_unmap"}) {
    SCOPED_TRACE(part);
    const fs::path dir = paint_fixture::FreshDir("mouse-hidden");
    const MouseRun run = PlayWithTheMouse(dir, part, "--start Play", true);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<float> music;
    for (const Json& dump : run.dumps) {
      if (dump["menus"]["setting"] == true) music.push_back(dump["menus"]["sliders"][0]);
    }
    // From the first value of the held drag (0.55, give or take a pixel) on, the slider shows
    // that value until the click's 0.3.
    std::size_t held = 0;
    while (held < music.size() && music[held] > 0.56f) ++held;
    ASSERT_LT(held, music.size()) << "the drag never reached 0.55";
    for (std::size_t i = held; i < music.size(); ++i) {
      if (std::abs(music[i] - 0.3f) < 0.005f) continue;
      EXPECT_FLOAT_EQ(music[i], music[held]) << "the slider followed the bare pointer at " << i;
    }
    EXPECT_NEAR(music.back(), 0.3f, 0.005f) << "the click after the window came back";
    EXPECT_FLOAT_EQ(ReadSettingsFile(dir / "data")["bgmVolumeRate"].get<float>(), music.back());
    fs::remove_all(dir);
  }
}

}  // namespace
