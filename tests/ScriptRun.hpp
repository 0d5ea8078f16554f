#pragma once

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.hpp"
#include "platform/Json.hpp"

// A whole `tempo --headless --script -` run, in-process: each run starts from a new process's
// game state, as the real binary would, and from an empty data directory of its own, as on the
// game's first run, so that what one run saved changes nothing for another.
struct ScriptRun {
  int status;
  std::vector<tempo::Json> dumps;
  std::string err;
};

// Runs `tempo --headless --script -` in-process with the script on standard input, and the
// screens that `extraScreens` registers beside the game's own.
inline ScriptRun RunScript(const std::string& script, std::vector<std::string_view> extra = {},
                           const tempo::ScreenRegistration& extraScreens = {}) {
  static int runs = 0;
  const std::filesystem::path dataDir =
      std::filesystem::path(TEMPO_TEST_DATA_DIR) /
      ("run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  std::filesystem::remove_all(dataDir);
  // The content the build made, pictures and sounds included, as the real binary finds it. A
  // --data-dir among `extra` comes later and wins.
  std::vector<std::string_view> args{"--headless",           "--script",      "-",
                                     "--data-dir",           dataDir.c_str(), "--content",
                                     TEMPO_BUILD_CONTENT_DIR};
  args.insert(args.end(), extra.begin(), extra.end());
  std::istringstream in(script);
  std::ostringstream out, err;
  ScriptRun run{tempo::RunTempo(args, in, out, err, extraScreens), {}, err.str()};
  std::filesystem::remove_all(dataDir);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.dumps.push_back(tempo::Json::parse(line));
  return run;
}
