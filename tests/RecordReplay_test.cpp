#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.hpp"
#include "PaintFixture.hpp"
#include "ScriptRun.hpp"
#include "VirtualDisplay.hpp"
#include "platform/Json.hpp"

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t i = begin; i < end; ++i) text += lines[i] + "\n";
  return text;
}

// The run's options the header's second line names after "--script FILE".
std::vector<std::string> ReplayOptions(const std::string& recording) {
  const std::vector<std::string> lines = LinesOf(recording);
  std::vector<std::string> words;
  if (lines.size() < 2) return words;
  std::istringstream header(lines[1].substr(lines[1].find("--script FILE") + 13));
  for (std::string word; header >> word;) words.push_back(word);
  return words;
}

// `tempo --headless` with the script and the options the recording's header names.
ScriptRun Replay(const std::string& recording, const std::string& script) {
  const std::vector<std::string> options = ReplayOptions(recording);
  return RunScript(script, std::vector<std::string_view>(options.begin(), options.end()));
}

// A scripted run on the play screen in the real window, recorded: the manual closed, drags
// with the button held, a press and a release in one frame, a key, a resize and a click on
// the option menu's arrow, ending with a dump.
const std::string kWindowScript =
    std::string(kWindowPlayStart) + "wait 1.5\n" +
    "pointer 0.5 0.1\ndown\nmove 0 0.03 20\nmove 0.01 -0.03 20\nup\n"
    "key s\nframes 2\n"
    "pointer 0.3 0.3\ndown\nup\nframes 2\n"
    "resize 1100 700\nframes 3\npointer 0.5 0.1\ndown\nmove 0.02 0.02 10\nup\nframes 2\n"
    "click OpenArrow\nwait 1\n"
    "dump\nquit\n";

struct WindowRecording {
  int status = -1;
  std::string err;
  std::optional<tempo::Json> dump;
  std::string recording;
};

// `script` run in the real window on a virtual display from `screen`, recorded, from an empty
// data directory.
WindowRecording RecordInWindow(const std::string& screen, const std::string& script) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tempo-record-" + screen + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  const std::string command =
      "SDL_AUDIODRIVER=dummy " + LeakCheckEnvironment() + XvfbRun() + std::string(TEMPO_BINARY) +
      " --start " + screen + " --script " + (dir / "script.txt").string() + " --record " +
      (dir / "recording.txt").string() + " --data-dir " + (dir / "data").string() + " > " +
      (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
  WindowRecording run;
  run.status = std::system(command.c_str());
  run.err = ReadFile(dir / "err.txt");
  const std::string out = ReadFile(dir / "out.txt");
  if (!out.empty()) run.dump = tempo::Json::parse(out);
  run.recording = ReadFile(dir / "recording.txt");
  std::filesystem::remove_all(dir);
  return run;
}

// The window's own log lines (its renderer, its first frame shown): a headless run has no
// window to say them of.
tempo::Json WithoutWindowLines(const tempo::Json& events) {
  tempo::Json kept = tempo::Json::array();
  for (const tempo::Json& event : events) {
    if (!event.get<std::string>().starts_with("debug window: ")) kept.push_back(event);
  }
  return kept;
}

// The recording replayed headless, with the options its header names, ends with the dump the
// window's run ended with: every key, and the events but for the window's own lines.
void ExpectTheReplayToEndAsTheWindowDid(const WindowRecording& run) {
  const ScriptRun replay = Replay(run.recording, run.recording + "dump\n");
  ASSERT_EQ(replay.status, 0) << replay.err;
  ASSERT_EQ(replay.dumps.size(), 1u);
  const tempo::Json& headless = replay.dumps[0];
  const tempo::Json& window = *run.dump;
  for (const auto& [key, value] : window.items()) {
    if (key == "events") continue;
    EXPECT_EQ(headless[key], value) << key;
  }
  EXPECT_EQ(headless.size(), window.size());
  EXPECT_EQ(headless["events"], WithoutWindowLines(window["events"]));
}

// The play screen's run, made once for the tests that read it.
class RecordReplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (HaveVirtualDisplay()) run_ = new WindowRecording(RecordInWindow("Play", kWindowScript));
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  void SetUp() override {
    if (!HaveVirtualDisplay())
      GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
    ASSERT_EQ(run_->status, 0) << run_->err;
    ASSERT_TRUE(run_->dump) << run_->err;
  }
  static WindowRecording* run_;
};

WindowRecording* RecordReplay::run_ = nullptr;

TEST_F(RecordReplay, TheHeadlessReplayEndsInTheStateTheWindowRunEndedIn) {
  const tempo::Json& window = *run_->dump;
  // The run did what its script says, so that the two agreeing means something.
  EXPECT_GT(window["play"]["nowEngery"].get<float>(), 0) << window.dump();
  EXPECT_EQ(window["menus"]["option"]["isOpen"], true) << window.dump();
  EXPECT_EQ(window["window"]["width"], 1100);
  const std::string& recording = run_->recording;
  for (const char* line :
       {"\ndown\n", "\nup\n", "\ndown\nup\n", "\nkey S\n", "\nresize 1100 700\n", "\npixels "}) {
    EXPECT_NE(recording.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(ReplayOptions(recording),
            (std::vector<std::string>{"--start", "Play", "--window", "1280x720", "--display",
                                      "1920x1080"}));

  ExpectTheReplayToEndAsTheWindowDid(*run_);
}

// The gallery's controls in the window: a click, a slide and text typed into its field, which
// the recording carries as `text`, blanks and all.
TEST(RecordReplayGallery, TheHeadlessReplayTypesWhatTheWindowRunTyped) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  const WindowRecording run = RecordInWindow(
      "Gallery",
      "frames 5\nclick PressButton\nslide SpeedSlider 0.25\ntype NameField 世界 and 100%\n"
      "frames 2\nkey Return\nframes 2\ndump\nquit\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.dump) << run.err;
  const tempo::Json events = WithoutWindowLines((*run.dump)["events"]);
  EXPECT_NE(std::find(events.begin(), events.end(), "debug gallery: typed 世界 and 100%"),
            events.end())
      << events.dump();
  EXPECT_NE(run.recording.find("\ntext 世界%20and%20100%25\n"), std::string::npos) << run.recording;
  EXPECT_NE(run.recording.find("\nkey Return\n"), std::string::npos);
  ExpectTheReplayToEndAsTheWindowDid(run);
}

// Cut after a whole frame, or between a frame's input and its `frames 1`: the replay runs
// every frame before the cut and ends in the state the whole recording passes through there.
TEST_F(RecordReplay, ARecordingCutOffReplaysUpToTheCut) {
  const std::vector<std::string> lines = LinesOf(run_->recording);
  std::vector<std::size_t> frameEnds;   // the line after each `frames 1`
  std::optional<std::size_t> midFrame;  // right after a press, before its frame runs
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "frames 1") frameEnds.push_back(i + 1);
    if (lines[i] == "down" && !midFrame) midFrame = i + 1;
  }
  ASSERT_GT(frameEnds.size(), 60u);
  ASSERT_TRUE(midFrame);
  const std::size_t cuts[] = {frameEnds[0], frameEnds[frameEnds.size() / 3],
                              frameEnds[frameEnds.size() * 2 / 3], *midFrame};
  for (const std::size_t cut : cuts) {
    SCOPED_TRACE("cut before line " + std::to_string(cut + 1));
    long framesBefore = 0;
    for (std::size_t i = 0; i < cut; ++i) framesBefore += lines[i] == "frames 1";

    const ScriptRun whole = Replay(
        run_->recording, Joined(lines, 0, cut) + "dump\n" + Joined(lines, cut, lines.size()));
    // Without the newline of its last line, as a cut may leave it.
    std::string truncated = Joined(lines, 0, cut);
    truncated.pop_back();
    const ScriptRun cutOff = Replay(run_->recording, truncated + "\ndump\n");
    ASSERT_EQ(cutOff.status, 0) << cutOff.err;
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(cutOff.dumps.size(), 1u);
    EXPECT_EQ(cutOff.dumps[0]["frame"], framesBefore);
    EXPECT_EQ(cutOff.dumps[0], whole.dumps.at(0));
  }
}

// The game killed while it records, its window's run far from over: the file ends after a
// whole frame, since each frame goes out in one write, and replays up to there.
TEST(RecordReplayKilled, AKilledRecordingEndsAfterAWholeFrameAndReplaysToIt) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  const auto dir = paint_fixture::FreshDir("record-killed");
  const auto recordingFile = dir / "recording.txt";
  std::ofstream(dir / "script.txt") << kWindowPlayStart << "wait 0.5\n"
                                    << "pointer 0.5 0.1\ndown\nmove 0 0.0005 1000000\n";
  // The game's own process id, so that the kill goes to it and to nothing else.
  std::ofstream(dir / "desktop.sh")
      << "#!/bin/sh\n\"$@\" &\necho $! > " << (dir / "pid").string() << "\nwait $!\n";
  // Killed once 240 frames are on file, whatever the time that takes: at least 8 s of play, the
  // drag begun 3 s in and past her first once-only step, so that it has charged.
  constexpr long kFramesBeforeTheKill = 240;
  std::ofstream(dir / "kill.sh") << "#!/bin/sh\n"
                                 << AwaitShellLines() << "SDL_AUDIODRIVER=dummy "
                                 << LeakCheckEnvironment() << XvfbRun() << "sh "
                                 << (dir / "desktop.sh").string() << " " << TEMPO_BINARY
                                 << " --start Play --script " << (dir / "script.txt").string()
                                 << " --record " << recordingFile.string() << " --data-dir "
                                 << (dir / "data").string() << " >/dev/null 2>"
                                 << (dir / "err.txt").string() << " &\n"
                                 << "runner=$!\n"
                                 << "await_output $runner " << recordingFile.string()
                                 << " +1 '/^frames 1$/ && ++frames >= " << kFramesBeforeTheKill
                                 << "'\n"
                                 << "await_output $runner " << (dir / "pid").string() << " +1 NF\n"
                                 << "kill -9 \"$(cat " << (dir / "pid").string()
                                 << ")\"\nwait $runner\n";
  ASSERT_NE(std::system(("sh " + (dir / "kill.sh").string()).c_str()), -1);

  const std::string recording = ReadFile(recordingFile);
  ASSERT_FALSE(recording.empty()) << ReadFile(dir / "err.txt");
  EXPECT_EQ(recording.back(), '\n');
  const std::vector<std::string> lines = LinesOf(recording);
  EXPECT_EQ(lines.back(), "frames 1");
  long frames = 0;
  for (const std::string& line : lines) frames += line == "frames 1";
  EXPECT_GE(frames, kFramesBeforeTheKill);

  const ScriptRun replay = Replay(recording, recording + "dump\n");
  ASSERT_EQ(replay.status, 0) << replay.err;
  ASSERT_EQ(replay.dumps.size(), 1u);
  EXPECT_EQ(replay.dumps[0]["frame"], frames);
  // Up to the drag it was killed in: the gauge has begun to fill.
  EXPECT_GT(replay.dumps[0]["play"]["nowEngery"].get<float>(), 0) << replay.dumps[0].dump();
  std::filesystem::remove_all(dir);
}

bool HaveOpenbox() {
  return HaveCommand("openbox") && HaveCommand("xdotool");
}

// The headless replay with a dump wherever the window's run dumped (after as many frames),
// each equal to the window's but for the window's own log lines.
void ExpectEveryDumpReplayed(const std::string& recording, const std::vector<tempo::Json>& window) {
  std::string script;
  long frames = 0;
  std::size_t next = 0;
  for (const std::string& line : LinesOf(recording)) {
    script += line + "\n";
    frames += line == "frames 1";
    while (next < window.size() && window[next]["frame"] == frames) {
      script += "dump\n";
      ++next;
    }
  }
  ASSERT_EQ(next, window.size()) << "the recording has fewer frames than the run dumped at";
  const ScriptRun replay = Replay(recording, script);
  ASSERT_EQ(replay.status, 0) << replay.err;
  ASSERT_EQ(replay.dumps.size(), window.size());
  for (std::size_t i = 0; i < window.size(); ++i) {
    SCOPED_TRACE("dump " + std::to_string(i + 1) + " at frame " + window[i]["frame"].dump());
    for (const auto& [key, value] : window[i].items()) {
      if (key == "events") continue;
      EXPECT_EQ(replay.dumps[i][key], value) << key;
    }
    EXPECT_EQ(replay.dumps[i]["events"], WithoutWindowLines(window[i]["events"]));
  }
}

// Under openbox, a player switches to full screen with F11, presses F1 there (which leaves full
// screen for the next fixed size), goes back to full screen with Alt+Enter and leaves it with
// F11: the headless replay passes through the same states, dump for dump, as the window's run.
TEST(RecordReplayFullscreen, TheReplayGoesThroughTheWindowsFullScreenStates) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  if (!HaveOpenbox())
    GTEST_FAIL() << "openbox or xdotool is not installed (scripts/test installs them)";
  const auto dir = paint_fixture::FreshDir("record-fullscreen");
  std::ofstream(dir / "script.txt")
      << "wait 1.5\ndump\nwait 1.5\ndump\nwait 1.5\ndump\nwait 1.5\ndump\nwait 1\ndump\nquit\n";
  const std::string out = (dir / "out.txt").string();
  // Each key once the dump before it is out, to the game's window.
  std::ofstream(dir / "keys.sh")
      << "#!/bin/sh\n"
      << StartWindowManager() << "\"$@\" > " << out << " 2> " << (dir / "err.txt").string()
      << " &\ngame=$!\n"
      << "after() { await_output $game " << out << " +1 \"NR >= $1\"; }\n"
      << "after 1\nwin=$(xdotool search --name '^Tempo$' | head -n 1)\n"
      << "xdotool key --window \"$win\" F11\nafter 2\nxdotool key --window \"$win\" F1\n"
      << "after 3\nxdotool key --window \"$win\" alt+Return\nafter 4\n"
      << "xdotool key --window \"$win\" F11\nwait $game\nstatus=$?\nkill $window_manager\nexit "
         "$status\n";
  const std::string command = "SDL_AUDIODRIVER=dummy " + LeakCheckEnvironment() + XvfbRun() +
                              "sh " + (dir / "keys.sh").string() + " " + TEMPO_BINARY +
                              " --start Play --script " + (dir / "script.txt").string() +
                              " --record " + (dir / "recording.txt").string() + " --data-dir " +
                              (dir / "data").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "err.txt");
  std::vector<tempo::Json> dumps;
  for (const std::string& line : LinesOf(ReadFile(dir / "out.txt")))
    dumps.push_back(tempo::Json::parse(line));
  ASSERT_EQ(dumps.size(), 5u) << ReadFile(dir / "err.txt");
  // The run did switch: full screen by the second dump, F1 took it out to the size after Large
  // by the third, full screen again by the fourth, windowed by the fifth.
  for (const std::size_t i : {1, 3}) {
    EXPECT_EQ(dumps[i]["window"]["width"], 1920) << dumps[i]["window"].dump();
    EXPECT_EQ(dumps[i]["window"]["height"], 1080) << dumps[i]["window"].dump();
  }
  EXPECT_EQ(dumps[2]["window"]["width"], 1280) << dumps[2]["window"].dump();
  EXPECT_EQ(dumps[2]["window"]["aspectType"], "Normal") << dumps[2]["window"].dump();
  EXPECT_EQ(dumps[4]["window"]["width"], 1280) << dumps[4]["window"].dump();
  const std::string recording = ReadFile(dir / "recording.txt");
  EXPECT_NE(recording.find("\nfullscreen on\n"), std::string::npos);
  EXPECT_NE(recording.find("\nfullscreen off\n"), std::string::npos);
  EXPECT_NE(recording.find("\nkey F1\n"), std::string::npos);
  ExpectEveryDumpReplayed(recording, dumps);
  std::filesystem::remove_all(dir);
}

// The game's own exit status, its standard error in DIR/err.txt, in the real window on a virtual
// display: written to a file by the game's shell, so that xvfb-run's own clean-up cannot stand
// in for it. -1 when the game did not end.
int StatusInWindow(const std::filesystem::path& dir, const std::string& arguments) {
  std::ofstream(dir / "game.sh") << "#!/bin/sh\n"
                                 << TEMPO_BINARY << arguments << " 2> "
                                 << (dir / "err.txt").string() << "\necho $? > "
                                 << (dir / "status.txt").string() << "\n";
  const std::string command = "SDL_AUDIODRIVER=dummy " + LeakCheckEnvironment() + XvfbRun() +
                              "sh " + (dir / "game.sh").string();
  if (std::system(command.c_str()) == -1) return -1;
  const std::string status = ReadFile(dir / "status.txt");
  return status.empty() ? -1 : std::stoi(status);
}

// A recording that cannot be written ends the run at once: /dev/full opens, its first write
// fails.
TEST(RecordReplayFullDisk, AWriteThatFailsEndsTheRunWithAnErrorAndStatus1) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  const auto dir = paint_fixture::FreshDir("record-full");
  std::ofstream(dir / "script.txt") << "frames 300\ndump\n";
  const int status =
      StatusInWindow(dir, " --start Gallery --script " + (dir / "script.txt").string() +
                              " --record /dev/full --data-dir " + (dir / "data").string() + " > " +
                              (dir / "out.txt").string());
  const std::string err = ReadFile(dir / "err.txt");
  EXPECT_EQ(status, 1) << err;
  EXPECT_NE(err.find("tempo: cannot write the recording /dev/full after 0 frames: No space left "
                     "on device; the run ends here"),
            std::string::npos)
      << err;
  EXPECT_EQ(ReadFile(dir / "out.txt"), "") << "the run ended before the script's dump";
  std::filesystem::remove_all(dir);
}

// A disk that fills during the run: a 64 KiB tmpfs with 4 KiB left. The run ends with the frame
// whose write failed, and the recording, cut in that frame, replays up to the frames before it
// and says where it stopped.
TEST(RecordReplayFullDisk, ADiskThatFillsEndsTheRunAndTheCutRecordingReplaysToItsCut) {
  if (!HaveVirtualDisplay()) GTEST_FAIL() << "xvfb-run is not installed (scripts/test installs it)";
  const auto dir = paint_fixture::FreshDir("record-filling");
  const auto disk = dir / "disk";
  std::filesystem::create_directories(disk);
  const std::string mount = "mount -t tmpfs -o size=64k tmpfs " + disk.string();
  ASSERT_EQ(std::system(mount.c_str()), 0)
      << "a small tmpfs cannot be mounted (the test needs root and mount(8)): " << mount;
  std::ofstream(disk / "filler") << std::string(60 * 1024, 'x');
  std::ofstream(dir / "script.txt") << "pointer 0.5 0.1\ndown\nmove 0 0.0005 100000\n";
  const auto recordingFile = disk / "recording.txt";
  const int status = StatusInWindow(
      dir, " --start Play --script " + (dir / "script.txt").string() + " --record " +
               recordingFile.string() + " --data-dir " + (dir / "data").string() + " > /dev/null");
  const std::string recording = ReadFile(recordingFile);
  std::system(("umount " + disk.string()).c_str());
  const std::string err = ReadFile(dir / "err.txt");
  EXPECT_EQ(status, 1) << err;
  long frames = 0;  // whole frames: a cut may leave "frames 1" without its newline
  for (const std::string& line : LinesOf(recording.substr(0, recording.rfind('\n') + 1)))
    frames += line == "frames 1";
  EXPECT_GT(frames, 10) << "the disk filled during the run, not at its start";
  EXPECT_NE(err.find("tempo: cannot write the recording " + recordingFile.string() + " after " +
                     std::to_string(frames) + " frames: No space left on device"),
            std::string::npos)
      << err;
  EXPECT_EQ(recording.find("# End of the recording."), std::string::npos);

  const ScriptRun replay = Replay(recording, recording);
  ASSERT_EQ(replay.status, 0) << replay.err;
  const long lines = static_cast<long>(LinesOf(recording).size());
  const bool cutInALine = !recording.empty() && recording.back() != '\n';
  EXPECT_NE(replay.err.find("warn: script:" + std::to_string(lines) +
                            (cutInALine ? ": the recording is cut off in this line"
                                        : ": the recording is cut off after this line")),
            std::string::npos)
      << replay.err;
  const ScriptRun dumped =
      Replay(recording, recording.substr(0, recording.rfind('\n') + 1) + "dump\n");
  ASSERT_EQ(dumped.dumps.size(), 1u) << dumped.err;
  EXPECT_EQ(dumped.dumps[0]["frame"], frames);
  std::filesystem::remove_all(dir);
}

}  // namespace
