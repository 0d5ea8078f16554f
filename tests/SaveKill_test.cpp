// The settings file against a process killed while it saves: whatever instant the kill lands,
// the game's own reader finds the record of the last save that returned or of the one under
// way, never a damaged file and never an older record, and no temporary files are left behind.
//
// TEMPO_SAVE_KILLS sets the number of kills (200 by default, a few seconds).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GameState.hpp"
#include "TempDir.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"
#include "savekill/KillRecords.hpp"

namespace {

int KillCount() {
  const char* text = std::getenv("TEMPO_SAVE_KILLS");
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : 200;
}

// The save loop, started on the directory, its standard output read through a pipe. Killed
// and reaped when it goes, also when a failed assertion leaves the test early.
struct SaveLoop {
  pid_t pid = -1;
  int out = -1;

  SaveLoop() = default;
  SaveLoop(pid_t p, int o) : pid(p), out(o) {}
  SaveLoop(const SaveLoop&) = delete;
  SaveLoop& operator=(const SaveLoop&) = delete;
  ~SaveLoop() {
    if (pid > 0) Kill();
    if (out >= 0) ::close(out);
  }
  // The wait status.
  int Kill() {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    return status;
  }
};

std::unique_ptr<SaveLoop> StartSaveLoop(const std::filesystem::path& dir, std::int32_t from) {
  int fds[2];
  if (::pipe(fds) != 0) return std::make_unique<SaveLoop>();
  const std::string fromText = std::to_string(from);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(TEMPO_SAVE_LOOP, TEMPO_SAVE_LOOP, dir.c_str(), fromText.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(fds[1]);
  return std::make_unique<SaveLoop>(pid, fds[0]);
}

// Everything the loop wrote until its end, lines split.
std::vector<std::string> ReadLinesToEnd(int fd, bool stopAfterFirst) {
  std::vector<std::string> lines;
  std::string partial;
  char buffer[4096];
  while (true) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    for (ssize_t i = 0; i < count; ++i) {
      if (buffer[i] != '\n') {
        partial += buffer[i];
        continue;
      }
      lines.push_back(partial);
      partial.clear();
    }
    if (stopAfterFirst && !lines.empty()) break;
  }
  return lines;
}

int TemporaryFileCount(const std::filesystem::path& dir) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with(".Data.tmp-")) ++count;
  }
  return count;
}

// What the game reads from the directory at start-up, with every warning and error it wrote on the
// way.
struct ReadBack {
  std::optional<SaveData> record;
  std::vector<std::string> logged;
};

ReadBack ReadAsTheGameDoes(const std::filesystem::path& dir) {
  const FreshGameState fresh;
  tempo::Engine engine;
  engine.SetDataDirectory(tempo::DataDirectory(dir));
  ReadBack back;
  engine.log().sinks().Add([&back](tempo::LogLevel level, std::string_view text) {
    // The removal of an interrupted save's temporary file is a debug line, and expected.
    if (level == tempo::LogLevel::Debug) return;
    back.logged.push_back(std::string(tempo::LogLevelName(level)) + ": " + std::string(text));
  });
  DataManager::Init(engine);
  back.record = DataManager::data;
  return back;
}

std::string Describe(const std::optional<SaveData>& record) {
  return record ? record->ToJson().dump() : "no record";
}

TEST(SaveKill, AKillAtAnyMomentOfASaveLeavesTheLastRecordOrTheNext) {
  TempDir dir;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  // The file begins with record 0, written by the game itself.
  {
    const FreshGameState fresh;
    tempo::Engine engine;
    engine.SetDataDirectory(tempo::DataDirectory(dir.path()));
    DataManager::Init(engine);
    DataManager::data = KillRecord(0);
    DataManager::Save(engine);
  }
  std::int32_t onFile = 0;
  int killedMidSave = 0;
  int leftTemporary = 0;
  const int kills = KillCount();
  for (int kill = 0; kill < kills; ++kill) {
    const std::unique_ptr<SaveLoop> loop = StartSaveLoop(dir.path(), onFile);
    ASSERT_GT(loop->pid, 0);
    // The first read may bring the first saves along with the ready line.
    std::vector<std::string> said = ReadLinesToEnd(loop->out, true);
    ASSERT_FALSE(said.empty()) << "the save loop did not start, kill " << kill;
    ASSERT_EQ(said[0], "ready");
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    const int status = loop->Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the save loop ended by itself, status " << status << ", kill " << kill;
    const std::vector<std::string> rest = ReadLinesToEnd(loop->out, false);
    said.insert(said.end(), rest.begin(), rest.end());
    const std::int32_t lastSaved = said.size() == 1 ? onFile : std::stoi(said.back());
    if (TemporaryFileCount(dir.path()) > 0) ++leftTemporary;

    const ReadBack back = ReadAsTheGameDoes(dir.path());
    ASSERT_TRUE(back.logged.empty()) << "kill " << kill << ": " << back.logged.front();
    const bool last = back.record == KillRecord(lastSaved);
    const bool next = back.record == KillRecord(lastSaved + 1);
    ASSERT_TRUE(last || next) << "kill " << kill << " after save " << lastSaved << " read "
                              << Describe(back.record);
    if (next) ++killedMidSave;
    onFile = back.record->bootCount;
    ASSERT_EQ(TemporaryFileCount(dir.path()), 0) << "kill " << kill;
  }
  ASSERT_FALSE(std::filesystem::exists(dir / "Data.damaged"));
  // Figures for a long run; a short one may land few kills inside a save.
  std::printf(
      "%d kills, %d saves, %d landed after a save's rename and before it returned, %d "
      "left a temporary file (removed at the next start)\n",
      kills, onFile, killedMidSave, leftTemporary);
}

}  // namespace
