// The cost of one save of the settings: during a slider drag (every pointer movement, not
// flushed) and at the end of an action (flushed to the disk, the file and its directory). The
// directory is the system's temporary one; where that is a RAM disk, the flush costs nothing.
// Each is set against a bare replacement of the file by the same bytes (a temporary file written
// beside it and renamed over it, flushed with its directory in the durable case), so that what
// the store adds of its own shows: the record to JSON, the scrambling, the unique temporary name,
// the mode kept, the checks.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "../tests/GameState.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"

namespace {

class SaveFixture {
 public:
  SaveFixture()
      : dir_(std::filesystem::temp_directory_path() /
             ("tempo-save-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine_.SetDataDirectory(tempo::DataDirectory(dir_));
    DataManager::Init(engine_);
  }
  SaveFixture(const SaveFixture&) = delete;
  SaveFixture& operator=(const SaveFixture&) = delete;
  ~SaveFixture() { std::filesystem::remove_all(dir_); }
  tempo::Engine& engine() { return engine_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  FreshGameState fresh_;
  std::filesystem::path dir_;
  tempo::Engine engine_;
};

void RunSaves(benchmark::State& state, tempo::Durability durability) {
  SaveFixture fixture;
  float rate = 0;
  for (auto _ : state) {
    rate = rate > 1 ? 0 : rate + 0.01f;
    DataManager::data->bgmVolumeRate = rate;
    DataManager::Save(fixture.engine(), durability);
  }
}

void SaveDuringADrag(benchmark::State& state) {
  RunSaves(state, tempo::Durability::Normal);
}
BENCHMARK(SaveDuringADrag);

void SaveAtTheEndOfAnAction(benchmark::State& state) {
  RunSaves(state, tempo::Durability::Durable);
}
BENCHMARK(SaveAtTheEndOfAnAction);

// What any atomic replacement of a file costs, and nothing more: one fixed temporary name,
// written in one call, renamed over the file; the durable case flushes the file before the
// rename and the directory after it. False on any failure.
bool BareReplace(const std::filesystem::path& file, const std::filesystem::path& temp,
                 std::string_view bytes, bool durable) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (durable) ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
  if (ok && durable) {
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
  }
  return ok;
}

// The bytes are those of a save of the store, read back from its file.
void RunBareReplaces(benchmark::State& state, bool durable) {
  SaveFixture fixture;
  DataManager::Save(fixture.engine());
  const std::filesystem::path file = fixture.dir() / "Data";
  const tempo::Result<std::string> bytes = tempo::ReadFile(file);
  if (!bytes || bytes->empty()) {
    state.SkipWithError("the store wrote no file");
    return;
  }
  const std::filesystem::path temp = fixture.dir() / "Data.tmp";
  for (auto _ : state) {
    if (!BareReplace(file, temp, *bytes, durable)) {
      state.SkipWithError("the bare replacement failed");
      return;
    }
  }
}

void BareReplaceDuringADrag(benchmark::State& state) {
  RunBareReplaces(state, false);
}
BENCHMARK(BareReplaceDuringADrag);

void BareReplaceAtTheEndOfAnAction(benchmark::State& state) {
  RunBareReplaces(state, true);
}
BENCHMARK(BareReplaceAtTheEndOfAnAction);

}  // namespace
