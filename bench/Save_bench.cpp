// The cost of one save of the settings: during a slider drag (every pointer movement, not
// flushed) and at the end of an action (flushed to the disk, the file and its directory). The
// directory is the system's temporary one; where that is a RAM disk, the flush costs nothing.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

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
    DataManager::ResetStatics();
    DataManager::Init(engine_);
  }
  SaveFixture(const SaveFixture&) = delete;
  SaveFixture& operator=(const SaveFixture&) = delete;
  ~SaveFixture() {
    DataManager::ResetStatics();
    std::filesystem::remove_all(dir_);
  }
  tempo::Engine& engine() { return engine_; }

 private:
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

}  // namespace
