// The real window on a virtual 1920 x 1080 X display under openbox, worked with xdotool by
// tests/window/window_place.sh: placed inside the work area, full screen left where it was
// entered, remembered between runs in the data directory's "Window", and F12's screenshots.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AwaitReport.hpp"
#include "PaintFixture.hpp"
#include "VirtualDisplay.hpp"
#include "app/WindowFile.hpp"
#include "backends/sdl/ScreenshotFile.hpp"
#include "backends/sdl/WindowFit.hpp"
#include "platform/Files.hpp"

namespace {

namespace fs = std::filesystem;
using tempo::PixelRect;
using tempo::Size;
using tempo::WindowBorders;
using tempo::WindowPlacement;

// A picture's place and size on the desktop and the window manager's frame around it.
struct Measure {
  int x, y, width, height, left, right, top, bottom;
};

struct PlaceRun {
  int status;
  std::string err;
  std::map<std::string, Measure> measures;
};

std::string ReadText(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// The built game in a window under openbox on `dir`/data, worked by the part of
// window_place.sh named.
PlaceRun PlaceWindow(const fs::path& dir, const std::string& part) {
  std::ofstream script(dir / "script.txt");
  // A dump every frame (30 a second) for the driver to wait on, for twice the limit of a wait:
  // the driver ends the run long before.
  for (int i = 0; i < 30 * 2 * kHangLimit.count(); ++i) script << "frames 1\ndump\n";
  script.close();
  fs::remove(dir / "geometry.txt");
  std::ofstream(dir / "desktop.sh")
      << "#!/bin/sh\n"
      << StartWindowManager()
      << "sh \"$@\"\nstatus=$?\nkill $window_manager 2>/dev/null\nexit $status\n";
  const std::string command =
      AwaitLimitEnvironment() + XvfbRun() + "sh " + (dir / "desktop.sh").string() + " " +
      std::string(TEMPO_SOURCE_DIR) + "/tests/window/window_place.sh " + dir.string() + " " + part +
      " env SDL_AUDIODRIVER=dummy " + LeakCheckEnvironment() + std::string(TEMPO_BINARY) +
      " --start Gallery --data-dir " + (dir / "data").string() + " --script " +
      (dir / "script.txt").string() + " 2> " + (dir / "driver.txt").string();
  PlaceRun run{
      std::system(command.c_str()), ReadText(dir / "driver.txt") + ReadText(dir / "err.txt"), {}};
  std::ifstream geometry(dir / "geometry.txt");
  std::string name;
  Measure m{};
  while (geometry >> name >> m.x >> m.y >> m.width >> m.height >> m.left >> m.right >> m.top >>
         m.bottom)
    run.measures[name] = m;
  return run;
}

#define FAIL_WITHOUT_A_DESKTOP()                                            \
  if (!HaveCommand("xvfb-run"))                                             \
    GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)"; \
  if (!HaveCommand("xdotool"))                                              \
    GTEST_FAIL() << "xdotool is not installed (scripts/test installs it)";  \
  if (!HaveCommand("openbox"))                                              \
    GTEST_FAIL() << "openbox is not installed (scripts/test installs it)";  \
  if (!HaveCommand("xprop") || !HaveCommand("xwininfo"))                    \
  GTEST_FAIL() << "xprop and xwininfo are not installed (x11-utils; scripts/test installs it)"

void ExpectInsideTheDesktop(const Measure& m) {
  EXPECT_GT(m.top, 0) << "openbox drew no title bar: the test shows nothing";
  EXPECT_GE(m.x - m.left, 0);
  EXPECT_GE(m.y - m.top, 0) << "the title bar above the screen";
  EXPECT_LE(m.x + m.width + m.right, 1920);
  EXPECT_LE(m.y + m.height + m.bottom, 1080) << "the bottom of the window below the screen";
}

TEST(WindowPlace, TheLargestSizeFitsTheWorkAreaWithItsTitleBar) {
  FAIL_WITHOUT_A_DESKTOP();
  const fs::path dir = paint_fixture::FreshDir("window-large");
  const PlaceRun run = PlaceWindow(dir, "large");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.measures.count("large"), 1u) << run.err;
  const Measure& large = run.measures.at("large");
  ExpectInsideTheDesktop(large);
  // As large as the screen holds with the frame, at 16:9.
  EXPECT_GE(large.height, 1080 - large.top - large.bottom - 1);
  EXPECT_NEAR(large.width * 9.0 / 16.0, large.height, 1.0);
  fs::remove_all(dir);
}

TEST(WindowPlace, LeavingFullScreenPutsTheWindowBackWhereItWas) {
  FAIL_WITHOUT_A_DESKTOP();
  const fs::path dir = paint_fixture::FreshDir("window-fullscreen");
  const PlaceRun run = PlaceWindow(dir, "fullscreen");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.measures.size(), 5u) << run.err;
  for (const auto& [how, where] :
       {std::pair{"F11", "opened"}, std::pair{"alt+Return", "before"}, std::pair{"F1", "before"}}) {
    SCOPED_TRACE(how);
    const Measure& before = run.measures.at(where);
    const Measure& after = run.measures.at(how);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.width, 1280);
    EXPECT_EQ(after.height, 720);
  }
  // And the game knows where it is: the place it keeps for the next run is the real one.
  const Measure& last = run.measures.at("F1");
  // A file that is no placement reads as the default one, which is none of these.
  const auto kept = tempo::WindowFile::Parse(ReadText(dir / "data" / "Window"));
  EXPECT_EQ(kept.value_or(WindowPlacement{}), (WindowPlacement{last.x, last.y, {1280, 720}, false}))
      << kept.error();
  fs::remove_all(dir);
}

TEST(WindowPlace, TheWindowIsRememberedBetweenRuns) {
  FAIL_WITHOUT_A_DESKTOP();
  const fs::path dir = paint_fixture::FreshDir("window-remembered");
  const PlaceRun first = PlaceWindow(dir, "move_and_quit");
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(first.measures.count("moved"), 1u) << first.err;
  const Measure& moved = first.measures.at("moved");
  EXPECT_EQ(moved.width, 1500);
  EXPECT_EQ(moved.height, 844);
  const auto stored = WindowPlacement{moved.x, moved.y, {1500, 844}, false};
  const auto kept = tempo::WindowFile::Parse(ReadText(dir / "data" / "Window"));
  EXPECT_EQ(kept.value_or(WindowPlacement{}), stored)
      << kept.error() << ": " << ReadText(dir / "data" / "Window");
  EXPECT_EQ(ReadText(dir / "data" / "Data").find("1500"), std::string::npos);

  const PlaceRun second = PlaceWindow(dir, "reopen");
  ASSERT_EQ(second.status, 0) << second.err;
  const Measure& reopened = second.measures.at("reopened");
  EXPECT_EQ(reopened.x, moved.x);
  EXPECT_EQ(reopened.y, moved.y);
  EXPECT_EQ(reopened.width, 1500);
  EXPECT_EQ(reopened.height, 844);
  EXPECT_EQ(second.err.find("warn: window"), std::string::npos) << second.err;
  fs::remove_all(dir);
}

// Full screen at the end of a run is full screen at the start of the next, and leaving it then
// gives the windowed place and size of before.
TEST(WindowPlace, FullScreenIsRememberedWithTheWindowedPlace) {
  FAIL_WITHOUT_A_DESKTOP();
  const fs::path dir = paint_fixture::FreshDir("window-remembered-full");
  const PlaceRun first = PlaceWindow(dir, "fullscreen_and_quit");
  ASSERT_EQ(first.status, 0) << first.err;
  const Measure& moved = first.measures.at("moved");
  EXPECT_EQ(tempo::WindowFile::Parse(ReadText(dir / "data" / "Window")).value_or(WindowPlacement{}),
            (WindowPlacement{moved.x, moved.y, {1280, 720}, true}));
  const PlaceRun second = PlaceWindow(dir, "reopen_and_leave");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.measures.at("reopened").width, 1920);
  EXPECT_EQ(second.measures.at("reopened").height, 1080);
  const Measure& left = second.measures.at("left");
  EXPECT_EQ(left.x, moved.x);
  EXPECT_EQ(left.y, moved.y);
  EXPECT_EQ(left.width, 1280);
  EXPECT_EQ(left.height, 720);
  fs::remove_all(dir);
}

// A place on no display (a monitor since unplugged) is dropped; the size is kept.
TEST(WindowPlace, APlaceOffEveryDisplayIsDropped) {
  FAIL_WITHOUT_A_DESKTOP();
  const fs::path dir = paint_fixture::FreshDir("window-off-screen");
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "Window")
      << tempo::WindowFile::Format({-5000, 4000, {1500, 844}, false});
  const PlaceRun run = PlaceWindow(dir, "reopen");
  ASSERT_EQ(run.status, 0) << run.err;
  const Measure& opened = run.measures.at("reopened");
  EXPECT_NEAR(opened.x, (1920 - 1280) / 2, 4) << "not where a new window opens";
  EXPECT_EQ(opened.width, 1500);
  EXPECT_EQ(opened.height, 844);
  ExpectInsideTheDesktop(opened);
  EXPECT_EQ(run.err.find("warn: window"), std::string::npos) << run.err;
  fs::remove_all(dir);
}

TEST(WindowPlace, ADamagedWindowFileGivesTheDefaultsAndOneWarning) {
  FAIL_WITHOUT_A_DESKTOP();
  for (const char* text : {"{\"x\":400,\"y\":300,\"width\":15", "[1,2,3]",
                           "{\"x\":400,\"y\":300,\"width\":-5,\"height\":844,\"fullscreen\":false}",
                           "\x8c\x13\xf2\x7f\x01"}) {
    SCOPED_TRACE(text);
    const fs::path dir = paint_fixture::FreshDir("window-damaged");
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "Window") << text;
    const PlaceRun run = PlaceWindow(dir, "reopen");
    ASSERT_EQ(run.status, 0) << run.err;
    const Measure& opened = run.measures.at("reopened");
    EXPECT_EQ(opened.width, 1280);
    EXPECT_EQ(opened.height, 720);
    EXPECT_NEAR(opened.x, (1920 - 1280) / 2, 4) << "not centred as a new window is";
    const std::string warning = "warn: window: ";
    const auto first = run.err.find(warning);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(warning, first + 1), std::string::npos) << run.err;
    // The run's end wrote a good one over it.
    EXPECT_TRUE(tempo::WindowFile::Parse(ReadText(dir / "data" / "Window")));
    fs::remove_all(dir);
  }
}

// A second game on the directory keeps its settings in memory, and the window's file is the
// first game's: neither read nor written.
TEST(WindowPlace, AGameOnADirectoryAnotherHoldsLeavesTheWindowFileAlone) {
  FAIL_WITHOUT_A_DESKTOP();
  const fs::path dir = paint_fixture::FreshDir("window-held");
  fs::create_directories(dir / "data");
  const std::string stored = tempo::WindowFile::Format({400, 300, {1500, 844}, false});
  std::ofstream(dir / "data" / "Window") << stored;
  const tempo::FileLock otherGame = tempo::FileLock::TryAcquire(dir / "data" / "Data.lock");
  ASSERT_EQ(otherGame.state(), tempo::LockState::Held) << otherGame.problem();
  const PlaceRun run = PlaceWindow(dir, "reopen");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("another game is running on the data directory"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.measures.at("reopened").width, 1280);
  EXPECT_EQ(ReadText(dir / "data" / "Window"), stored);
  fs::remove_all(dir);
}

TEST(WindowPlace, F12WritesAScreenshotOfTheWindowIntoTheDataDirectory) {
  FAIL_WITHOUT_A_DESKTOP();
  const fs::path dir = paint_fixture::FreshDir("window-f12");
  const PlaceRun run = PlaceWindow(dir, "screenshot");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(dir / "data" / "screenshots"))
    shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(run.err.find("debug: screenshot: " + shots[0].string()), std::string::npos) << run.err;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load(shots[0].c_str()),
                                                           SDL_FreeSurface);
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, run.measures.at("shot").width);
  EXPECT_EQ(png->h, run.measures.at("shot").height);
  fs::remove_all(dir);
}

// Names from the date and time, and never one that is taken.
TEST(ScreenshotFile, NamesNeverRepeat) {
  const fs::path dir = paint_fixture::FreshDir("screenshot-names") / "screenshots";
  std::tm moment{};
  moment.tm_year = 2026 - 1900;
  moment.tm_mon = 11;
  moment.tm_mday = 25;
  moment.tm_hour = 15;
  moment.tm_min = 57;
  moment.tm_sec = 3;
  moment.tm_isdst = -1;
  const std::time_t now = std::mktime(&moment);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    auto file = tempo::ReserveScreenshotFile(dir, now);
    ASSERT_TRUE(file) << file.error();
    names.push_back(file->filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Tempo_2026-12-25_15-57-03.png",
                                             "Tempo_2026-12-25_15-57-03-2.png",
                                             "Tempo_2026-12-25_15-57-03-3.png"}));
  fs::remove_all(dir.parent_path());
}

TEST(WindowFit, AWindowIsMovedWhereItFitsWithItsFrame) {
  const PixelRect desktop{0, 0, 1920, 1080};
  const WindowBorders frame{20, 1, 4, 1};
  EXPECT_EQ(tempo::LargestPictureIn(desktop, frame), (Size{1918, 1056}));
  EXPECT_EQ(tempo::LargestPictureIn({0, 0, 1920, 1080}, {}), (Size{1920, 1080}));
  const struct {
    int x, y;
    Size size;
    PixelRect expected;
  } cases[] = {
      {321, 200, {1280, 720}, {321, 200, 1280, 720}},  // fits where it is
      {321, 200, {1877, 1056}, {42, 20, 1877, 1056}},  // grown past the bottom right
      {-50, -30, {960, 540}, {1, 20, 960, 540}},       // above and left of the screen
      {1900, 1000, {960, 540}, {959, 536, 960, 540}},  // below and right
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tempo::PlaceInside(desktop, frame, c.x, c.y, c.size), c.expected);
  }
  // A work area beside a panel.
  EXPECT_EQ(tempo::PlaceInside({0, 40, 1920, 1040}, frame, 100, 10, {1280, 720}),
            (PixelRect{100, 60, 1280, 720}));
}

TEST(WindowFile, KeepsAPlacementAndRefusesOtherText) {
  const WindowPlacement placement{-300, 45, {1500, 844}, true};
  EXPECT_EQ(tempo::WindowFile::Parse(tempo::WindowFile::Format(placement)).value_or({}), placement);
  for (const char* text :
       {"", "{}", "null", "[400,300,1500,844,false]", "{\"x\":1,\"y\":2,\"width\":3,\"height\":4}",
        "{\"x\":1,\"y\":2,\"width\":3,\"height\":4,\"fullscreen\":1}",
        "{\"x\":1.5,\"y\":2,\"width\":3,\"height\":4,\"fullscreen\":false}",
        "{\"x\":1,\"y\":2,\"width\":0,\"height\":4,\"fullscreen\":false}",
        "{\"x\":1,\"y\":2,\"width\":3,\"height\":99999,\"fullscreen\":false}",
        "{\"x\":1,\"y\":2,\"width\":3,\"height\":4,\"fullscreen\":false,\"z\":0}"}) {
    EXPECT_FALSE(tempo::WindowFile::Parse(text)) << text;
  }
}

}  // namespace
