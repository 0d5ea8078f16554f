// A scenario script's text.
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.hpp"

// Checks one input as script text, viewed by length since libFuzzer's bytes carry no terminator;
// aborting makes libFuzzer report the input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const tempo_fuzz::Problem problem = tempo_fuzz::Script(bytes)) {
    std::fprintf(stderr, "broken promise: %s\n", problem->c_str());
    std::abort();
  }
  return 0;
}
