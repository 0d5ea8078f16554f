#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.hpp"
#include "platform/Json.hpp"

// A whole `tempo --headless --script -` run, in-process: each run starts from a new process's
// game state, as the real binary would.
struct ScriptRun {
  int status;
  std::vector<tempo::Json> dumps;
  std::string err;
};

// Runs `tempo --headless --script -` in-process with the script on standard input.
inline ScriptRun RunScript(const std::string& script, std::vector<std::string_view> extra = {}) {
  // The content the build made, pictures and sounds included, as the real binary finds it.
  std::vector<std::string_view> args{"--headless",           "--script",          "-",
                                     "--data-dir",           TEMPO_TEST_DATA_DIR, "--content",
                                     TEMPO_BUILD_CONTENT_DIR};
  args.insert(args.end(), extra.begin(), extra.end());
  std::istringstream in(script);
  std::ostringstream out, err;
  ScriptRun run{tempo::RunTempo(args, in, out, err), {}, err.str()};
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.dumps.push_back(tempo::Json::parse(line));
  return run;
}
