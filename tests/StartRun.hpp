#pragma once

// A headless run of one frame and a dump on a content folder of a test's making, in-process:
// for the tests of what the game refuses at its start.

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.hpp"

struct StartRun {
  int status;
  std::string out;
  std::string err;
};

// `content` with its data directory inside it, plus the options in `extra`.
inline StartRun StartContent(const std::filesystem::path& content,
                             std::vector<std::string_view> extra = {}) {
  const std::string dir = content.string();
  const std::string data = (content / "data").string();
  std::vector<std::string_view> args{"--headless", "--script",   "-",         "--content",
                                     dir,          "--data-dir", data.c_str()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::istringstream in("frames 1\ndump\n");
  std::ostringstream out, err;
  const int status = tempo::RunTempo(args, in, out, err);
  return {status, out.str(), err.str()};
}
