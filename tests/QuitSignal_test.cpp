// SIGINT and SIGTERM end a run of the real binary as closing the window does: the frame ends,
// the quit handlers run (the settings window saves the settings) and the status is 0.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AwaitReport.hpp"
#include "TempDir.hpp"
#include "VirtualDisplay.hpp"
#include "platform/Json.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tempo::Json;

std::string ReadText(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// The program with its output and errors in files, standard input from /dev/null.
pid_t Launch(const std::vector<std::string>& command, const fs::path& out, const fs::path& err) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// The raw wait status, or nothing when the process did not end within the bound (it is killed).
std::optional<int> WaitForExit(pid_t pid) {
  int status = 0;
  if (AwaitReport([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return status;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return std::nullopt;
}

// Whether the process has its own handlers for both signals in place (the kernel's record of
// its caught signals), so that a signal sent now goes to them.
bool CatchesQuitSignals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
    const auto bit = [](int signal) { return 1ull << (signal - 1); };
    return (caught & bit(SIGINT)) && (caught & bit(SIGTERM));
  }
  return false;
}

std::vector<std::string> Headless(const fs::path& data, std::vector<std::string> extra) {
  std::vector<std::string> command{TEMPO_BINARY, "--headless", "--start",
                                   "Play",       "--content",  TEMPO_BUILD_CONTENT_DIR,
                                   "--data-dir", data.string()};
  command.insert(command.end(), extra.begin(), extra.end());
  return command;
}

// Runs a script to its end; returns its dumps.
std::vector<Json> RunToEnd(const TempDir& dir, const fs::path& data, const std::string& script) {
  std::ofstream(dir / "script.txt") << script;
  const pid_t pid = Launch(Headless(data, {"--script", (dir / "script.txt").string()}),
                           dir / "out.txt", dir / "err.txt");
  EXPECT_GT(pid, 0);
  if (pid <= 0) return {};
  const std::optional<int> status = WaitForExit(pid);
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << ReadText(dir / "err.txt");
  std::vector<Json> dumps;
  std::istringstream lines(ReadText(dir / "out.txt"));
  for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
  return dumps;
}

// The music rate the settings file holds, as the next run reads it.
float SavedMusicRate(const TempDir& dir, const fs::path& data) {
  const std::vector<Json> dumps = RunToEnd(dir, data, "dump\n");
  if (dumps.size() != 1) return -1;
  return dumps[0]["save"]["bgmVolumeRate"].get<float>();
}

// Away from the default (0.8), with the first play's manual seen, so that the runs under test
// write nothing by themselves when they start.
constexpr float kSeededMusic = 0.4f;
void SeedSettings(const TempDir& dir, const fs::path& data) {
  RunToEnd(dir, data, "wait 2\nkey X\nframes 1\nkey C\nframes 1\nslide BgmSlider 0.4\nquit\n");
  ASSERT_EQ(SavedMusicRate(dir, data), kSeededMusic);
}

enum class Run { Unscripted, LongScript, Window };

struct Case {
  const char* name;
  int signal;
  Run run;
};

std::string Describe(const Case& c) {
  return std::string(c.name) + (c.signal == SIGINT ? " / SIGINT" : " / SIGTERM");
}

// The window on a virtual display; the game's own pid is written to `pidFile`, since xvfb-run
// runs it as a child.
std::vector<std::string> InWindow(const fs::path& data, const fs::path& pidFile) {
  // The sanitizer build is quiet about the system libraries' leaks that tests/lsan.supp names.
  return {"env",
          "SDL_AUDIODRIVER=dummy",
          "LSAN_OPTIONS=suppressions=" + std::string(TEMPO_SOURCE_DIR) + "/tests/lsan.supp",
          "xvfb-run",
          "-a",
          "-s",
          "-screen 0 1920x1080x24",
          "sh",
          "-c",
          "echo $$ > " + pidFile.string() + "; exec \"$@\"",
          "tempo",
          TEMPO_BINARY,
          "--start",
          "Play",
          "--content",
          TEMPO_BUILD_CONTENT_DIR,
          "--data-dir",
          data.string()};
}

// Sends the signal once the run has its handlers in place and is past its start, with the
// settings file removed: only a save after the signal can bring it back.
void SignalAndCheck(const Case& c) {
  const TempDir dir;
  const fs::path data = dir / "data";
  SeedSettings(dir, data);
  if (::testing::Test::HasFatalFailure()) return;

  const fs::path out = dir / "run-out.txt", err = dir / "run-err.txt";
  pid_t game = -1, launched = -1;
  // The script moves the music slider again, then waits for a day of frames, in waits of the
  // most a wait may ask: it could only end by itself by printing its second dump.
  float expectedMusic = kSeededMusic;
  if (c.run == Run::LongScript) {
    std::ofstream script(dir / "long.txt");
    script << "wait 2\nkey C\nframes 1\nslide BgmSlider 0.6\ndump\n";
    for (int hour = 0; hour < 24; ++hour) script << "wait 3600\n";
    script << "dump\n";
    script.close();
    launched = game = Launch(Headless(data, {"--script", (dir / "long.txt").string()}), out, err);
    ASSERT_TRUE(
        AwaitReport([&] { return ReadText(out).find('\n') != std::string::npos; }, out, game));
    expectedMusic = Json::parse(ReadText(out))["save"]["bgmVolumeRate"].get<float>();
    ASSERT_NE(expectedMusic, kSeededMusic);
  } else if (c.run == Run::Unscripted) {
    launched = game = Launch(Headless(data, {}), out, err);
  } else {
    const fs::path pidFile = dir / "game.pid";
    launched = Launch(InWindow(data, pidFile), out, err);
    ASSERT_TRUE(AwaitReport([&] { return !ReadText(pidFile).empty(); }, pidFile, launched))
        << ReadText(err);
    game = std::stoi(ReadText(pidFile));
  }
  ASSERT_GT(launched, 0);
  ASSERT_TRUE(AwaitReport([&] { return CatchesQuitSignals(game); }, {}, game)) << ReadText(err);
  ASSERT_TRUE(fs::remove(data / "Data"));

  ASSERT_EQ(::kill(game, c.signal), 0);
  const std::optional<int> status = WaitForExit(launched);
  ASSERT_TRUE(status) << "still running after the signal: " << ReadText(err);
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0) << ReadText(err);
  if (c.run == Run::LongScript) {
    std::istringstream lines(ReadText(out));
    int dumps = 0;
    for (std::string line; std::getline(lines, line);) ++dumps;
    EXPECT_EQ(dumps, 1) << "the script ran on after the signal";
  }
  ASSERT_TRUE(fs::exists(data / "Data")) << "nothing saved at the quit: " << ReadText(err);
  EXPECT_EQ(SavedMusicRate(dir, data), expectedMusic);
}

TEST(QuitSignal, EndsTheRunThroughTheQuitHandlersWithStatusZero) {
  const Case cases[] = {
      {"no script", SIGTERM, Run::Unscripted},   {"no script", SIGINT, Run::Unscripted},
      {"long script", SIGTERM, Run::LongScript}, {"long script", SIGINT, Run::LongScript},
      {"window", SIGTERM, Run::Window},          {"window", SIGINT, Run::Window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c));
    if (c.run == Run::Window && !HaveVirtualDisplay()) {
      ADD_FAILURE() << "xvfb-run is not installed (scripts/test installs it)";
      continue;
    }
    SignalAndCheck(c);
  }
}

}  // namespace

namespace {

// The settings window saves its sliders at the quit; a run that quits before its first frame
// never read the settings into them and must leave the file as it found it.
TEST(SettingWindow, AQuitBeforeTheFirstFrameLeavesTheSettingsAlone) {
  const TempDir dir;
  const fs::path data = dir / "data";
  SeedSettings(dir, data);
  if (HasFatalFailure()) return;
  for (const char* script : {"quit\n", "dump\n", "key C\nquit\n"}) {
    SCOPED_TRACE(script);
    RunToEnd(dir, data, script);
    EXPECT_EQ(SavedMusicRate(dir, data), kSeededMusic);
  }
}

}  // namespace
