#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/Json.hpp"
#include "platform/Result.hpp"

namespace tempo {

// The soak test of the whole game: headless runs from a seed, each a fresh game fed random
// clicks (on the buttons shown and anywhere), drags, slides, keys and resizes, with what must
// always hold checked after every frame and the heap measured after every run.
struct MonkeyOptions {
  std::uint64_t seed = 1;
  int runs = 1;
  long framesPerRun = 3000;
  std::optional<std::string> startScreen;  // the game's first screen when none is given
  std::optional<std::filesystem::path> contentDir;
  // Each run's settings file goes into its folder "monkey-run", emptied at the run's start.
  std::filesystem::path dataDir;
  // How far the heap still in use after a run may rise above its level after the first run.
  std::size_t heapGrowthBytes = 256 * 1024;
  bool trace = false;  // each action on the error stream, with its frame
  bool dumps = false;  // each frame's state dump on the output stream
};

// Returns the exit status: 0 when every run held, 1 when a check failed (the seed, the run, the
// frame and what failed are on `err`), 2 for options that cannot run.
int RunMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err);

// The checks of one frame: a failure says what failed. `screens` are the content's screens, `dump`
// the state dump of the frame, `keyThisFrame` the key pressed for it, if any, and
// `manualOpenedByItself` whether the first-play manual opened in it.
Status CheckFrame(const Engine& engine, const std::vector<std::string>& screens, const Json& dump,
                  std::optional<Key> keyThisFrame = {}, bool manualOpenedByItself = false);

// The path of the first number in the JSON value that is not finite, or nothing.
std::optional<std::string> FindNonFiniteNumber(const Json& value, const std::string& path = "");

// The seed of run `run` of a monkey started with `seed`: `--seed` with it and `--runs 1`
// replays that run alone.
std::uint64_t RunSeed(std::uint64_t seed, int run);

// The options of the monkey's command line (arguments without the program name), or the error.
Result<MonkeyOptions> ParseMonkeyOptions(const std::vector<std::string>& args);
extern const char* const kMonkeyUsage;

}  // namespace tempo
