#pragma once

#include <chrono>

namespace tempo {

// The moment the process started, as near as the program can tell: the time of the first call,
// which main() makes before anything else. What start-up costs is measured from here.
std::chrono::steady_clock::time_point ProcessStart();

}  // namespace tempo
