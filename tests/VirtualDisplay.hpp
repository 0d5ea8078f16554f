#pragma once

// For tests that run the game's real window on a virtual display through xvfb-run.

#include <cstdlib>
#include <string>

inline bool HaveVirtualDisplay() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The sanitizer build checks the window's run for leaks as well, quiet only about the system
// libraries that tests/lsan.supp names (D-Bus, which SDL's X11 video starts).
inline std::string LeakCheckEnvironment() {
  return "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=" +
         std::string(TEMPO_SOURCE_DIR) + "/tests/lsan.supp ";
}
