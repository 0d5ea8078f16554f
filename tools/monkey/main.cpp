// tempo_monkey: the soak test of the whole game (see Monkey.hpp and docs/soak.md).

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "monkey/Monkey.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << tempo::kMonkeyUsage;
    return 0;
  }
  const tempo::Result<tempo::MonkeyOptions> parsed = tempo::ParseMonkeyOptions(args);
  if (!parsed) {
    std::cerr << "tempo_monkey: " << parsed.error() << '\n' << tempo::kMonkeyUsage;
    return 2;
  }
  const int status = tempo::RunMonkey(*parsed, std::cout, std::cerr);
  // The folder of the runs goes, and the default data directory with it, which is the monkey's own.
  std::error_code ignored;
  const bool ownDataDir = std::find(args.begin(), args.end(), "--data-dir") == args.end();
  std::filesystem::remove_all(ownDataDir ? parsed->dataDir : parsed->dataDir / "monkey-run",
                              ignored);
  return status;
}
