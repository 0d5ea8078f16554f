#pragma once

// The one wait of the tests that run the real binary: on what the game reports (a file it
// writes, the state the kernel shows of it), never on the clock alone, with one limit that only
// a hung game reaches. tests/window/await_output.sh is the same wait for the shell scripts the
// window tests run; they get the limit from here (AwaitLimitEnvironment).

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// Far beyond any step of a window test (the longest takes a few seconds).
inline constexpr std::chrono::seconds kHangLimit{120};

// The shell assignment of await_output.sh's limit.
inline std::string AwaitLimitAssignment() {
  return "AWAIT_LIMIT=" + std::to_string(kHangLimit.count());
}

// The environment that gives await_output.sh its limit, to start a shell command with.
inline std::string AwaitLimitEnvironment() {
  return AwaitLimitAssignment() + " ";
}

// Shell lines that give a script of a test's making await_output (await_output.sh) and its limit.
inline std::string AwaitShellLines() {
  return AwaitLimitAssignment() + "\n. " + std::string(TEMPO_SOURCE_DIR) +
         "/tests/window/await_output.sh\n";
}

// Whether the process has ended: gone, or a zombie that its parent has not waited for yet.
inline bool ProcessEnded(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t name = line.rfind(')');
  return name == std::string::npos || name + 2 >= line.size() || line[name + 2] == 'Z' ||
         line[name + 2] == 'X';
}

// Until `ready` holds: true. It is asked again each time a file in the folder of `watched` is
// written or moved there, and at least every 20 ms for what no file shows (a process's state).
// False when the process `game` (when given) ends first, or when kHangLimit passes.
inline bool AwaitReport(const std::function<bool()>& ready,
                        const std::filesystem::path& watched = {}, pid_t game = 0) {
  const auto end = std::chrono::steady_clock::now() + kHangLimit;
  const int changes = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (changes >= 0 && !watched.empty()) {
    ::inotify_add_watch(changes, watched.parent_path().c_str(),
                        IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO);
  }
  bool met = ready();
  while (!met && std::chrono::steady_clock::now() < end) {
    const bool ended = game > 0 && ProcessEnded(game);
    pollfd wake{changes, POLLIN, 0};
    if (::poll(&wake, changes >= 0 ? 1 : 0, 20) > 0) {
      char events[4096];
      while (::read(changes, events, sizeof events) > 0) {
      }
    }
    met = ready();
    if (ended) break;  // what it wrote before its end has been read once more
  }
  if (changes >= 0) ::close(changes);
  return met;
}
