/*
 * Keeps one steady-clock instant, taken on the first call, for later callers.
 */
#include "app/ProcessStart.hpp"

namespace tempo {

std::chrono::steady_clock::time_point ProcessStart() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}

}  // namespace tempo
