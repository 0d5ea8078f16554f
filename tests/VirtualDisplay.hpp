#pragma once

// For tests that run the game's real window on a virtual display through xvfb-run.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AwaitReport.hpp"

// The start of a command that runs the rest under a virtual 1920 x 1080 display of its own.
// xvfb-run -a picks the first free display number, and two started at once may pick the same:
// the loser's game then finds no display. Each call starts its search at a number of its own.
inline std::string XvfbRun() {
  static int calls = 0;
  const long first = 1000 + (static_cast<long>(::getpid()) % 50000) * 4 + (calls++ % 4);
  return "xvfb-run -a -n " + std::to_string(first) + " -s '-screen 0 1920x1080x24' ";
}

// Whether the shell finds the program: the window tests fail, saying so, where it is missing.
inline bool HaveCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool HaveVirtualDisplay() {
  return HaveCommand("xvfb-run");
}

// A window run's first seconds on the play screen of a first play: the manual, which opens by
// itself 1.5 s in, closed as a player would, then the start button. A window's frames last what
// the machine makes them (up to a third of a second on a loaded one), so the script waits for
// the manual with that much room to spare instead of aiming between its steps.
inline constexpr const char* kWindowPlayStart =
    "wait 2\nclick ManualCloseButton\nwait 0.5\nclick StartButton\n";

// Shell lines that start openbox in the background ($window_manager is its process) and go on
// once it manages the display, as it says by a line in a file. A window created while the window
// manager is still starting may never be mapped (SDL then waits for ever for its MapNotify).
inline std::string StartWindowManager() {
  return AwaitShellLines() +
         "ready=$(mktemp /tmp/tempo-openbox-ready.XXXXXX)\n"
         "openbox --startup \"sh -c 'echo ready >> $ready'\" >/dev/null 2>&1 &\n"
         "window_manager=$!\n"
         "await_output \"$window_manager\" \"$ready\" +1 NF; rm -f \"$ready\"\n";
}

// The sanitizer build checks the window's run for leaks as well, quiet only about the system
// libraries that tests/lsan.supp names (D-Bus, which SDL's X11 video starts).
inline std::string LeakCheckEnvironment() {
  return "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=" +
         std::string(TEMPO_SOURCE_DIR) + "/tests/lsan.supp ";
}

// The game `binary`, started on its Gallery screen with DIR/script.txt and DIR/data, run through
// DIR/desktop.sh (which runs its arguments) on a virtual display of its own, under the leak
// check; its standard output goes to DIR/out.txt, its standard error to DIR/err.txt.
inline std::string GalleryOnDesktopCommand(const std::filesystem::path& dir,
                                           const std::string& binary) {
  return "SDL_AUDIODRIVER=dummy " + LeakCheckEnvironment() + XvfbRun() + "sh " +
         (dir / "desktop.sh").string() + " " + binary + " --start Gallery --script " +
         (dir / "script.txt").string() + " --data-dir " + (dir / "data").string() + " > " +
         (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
}

// Mesa's software GL driver, which SDL's opengl and opengles2 renderers load on a virtual
// display; empty when it is not installed (libgl1-mesa-dri).
inline std::string MesaSoftwareDriver() {
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri",
                          "/usr/lib64/dri", "/usr/lib/dri"}) {
    const std::filesystem::path driver = std::filesystem::path(dir) / "swrast_dri.so";
    if (std::filesystem::exists(driver)) return driver.string();
  }
  return {};
}

// The leak check for a run that draws through OpenGL. Mesa unloads its driver when the window's
// display closes, before the check at exit; what the driver's globals held then reads as leaked
// (240 bytes), with stacks that end in the unloaded driver, so no module name is left for a
// suppression to match. Kept loaded, its globals still hold those blocks: the check passes
// without hiding anything, and a leak of ours still fails it. ASan wants to be first among the
// preloaded libraries; the driver is preloaded, so that check is off.
inline std::string GlLeakCheckEnvironment(const std::string& driver) {
  return "LD_PRELOAD=" + driver +
         " ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0 "
         "LSAN_OPTIONS=suppressions=" +
         std::string(TEMPO_SOURCE_DIR) + "/tests/lsan.supp ";
}
