// A gamepad in the real window on a virtual display: SDL's virtual game controller
// (TEMPO_VIRTUAL_PAD), worked by the script, reaches the game through SDL's controller events
// as a real pad's input does. The run is recorded, and its recording replayed headless ends
// in the window's state.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.hpp"
#include "ScriptRun.hpp"
#include "VirtualDisplay.hpp"
#include "platform/Json.hpp"

namespace {

namespace fs = std::filesystem;
using tempo::Json;

// On the play screen: the pad plugged in, B closes the manual (waited for as kWindowPlayStart
// does), the start button, a drag with A held and the stick pushed up and down, Start opens the
// menu, B closes it, then the pad unplugged with A held and the mouse moved: a drag would still
// count if A had stayed held.
const char* const kPadScript =
    "wait 2\npad connect\nwait 0.5\n"
    "pad press B\nframes 1\npad release B\nwait 0.5\nclick StartButton\nwait 2.6\n"
    "pad press A\npad stick 0 1\nframes 10\npad stick 0 -1\nframes 10\npad stick 0 0\n"
    "pad release A\nframes 1\ndump\n"
    "pad press Start\nframes 1\npad release Start\nwait 1\ndump\n"
    "pad press B\nframes 1\npad release B\nwait 1\ndump\n"
    "pad press A\nframes 1\npad disconnect\nframes 1\ndump\n"
    "move 0 0.03 10\ndump\nquit\n";

struct PadWindowRun {
  int status = -1;
  std::string err;
  std::vector<Json> dumps;
  std::string recording;
};

PadWindowRun RunWithVirtualPad(const std::string& script) {
  const fs::path dir =
      fs::temp_directory_path() / ("tempo-pad-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  const std::string command =
      "SDL_AUDIODRIVER=dummy TEMPO_VIRTUAL_PAD=1 " + LeakCheckEnvironment() + XvfbRun() +
      std::string(TEMPO_BINARY) + " --start Play --script " + (dir / "script.txt").string() +
      " --record " + (dir / "recording.txt").string() + " --data-dir " + (dir / "data").string() +
      " > " + (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
  PadWindowRun run;
  run.status = std::system(command.c_str());
  run.err = ReadFile(dir / "err.txt");
  std::istringstream lines(ReadFile(dir / "out.txt"));
  for (std::string line; std::getline(lines, line);) run.dumps.push_back(Json::parse(line));
  run.recording = ReadFile(dir / "recording.txt");
  fs::remove_all(dir);
  return run;
}

TEST(PadWindow, AVirtualControllerPlaysInTheWindowAndItsRecordingReplaysHeadless) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  const PadWindowRun run = RunWithVirtualPad(kPadScript);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 5u) << run.err;
  const auto energy = [&run](std::size_t i) {
    return run.dumps[i]["play"]["nowEngery"].get<float>();
  };
  EXPECT_GT(energy(0), 0) << run.dumps[0].dump();
  EXPECT_EQ(run.dumps[0]["menus"]["manual"]["open"], false);
  EXPECT_EQ(run.dumps[1]["menus"]["option"]["isOpen"], true);
  EXPECT_EQ(run.dumps[2]["menus"]["option"]["isOpen"], false);
  EXPECT_EQ(energy(4), energy(3)) << "the unplugged pad's A still held the pointer";
  for (const char* line :
       {"\npad connect\n", "\npad press A\n", "\npad release A\n", "\npad press Start\n",
        "\npad press B\n", "\npad stick 0 1\n", "\npad disconnect\n"}) {
    EXPECT_NE(run.recording.find(line), std::string::npos) << line;
  }

  const ScriptRun replay = RunScript(run.recording + "dump\n", {"--start", "Play"});
  ASSERT_EQ(replay.status, 0) << replay.err;
  ASSERT_EQ(replay.dumps.size(), 1u);
  // Every key but the events, which the window's run spread over five dumps.
  const Json& window = run.dumps.back();
  for (const auto& [key, value] : window.items()) {
    if (key == "events") continue;
    EXPECT_EQ(replay.dumps[0][key], value) << key;
  }
  EXPECT_EQ(replay.dumps[0].size(), window.size());
}

}  // namespace
