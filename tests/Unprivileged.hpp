#pragma once

// Runs a piece of a test as an ordinary user, so that permissions hold as they do for a player:
// the tests run as root here, and root reads a file of mode 000 and writes a read-only
// directory. The piece runs in a forked child; when the tests run as root it first drops to the
// unprivileged uid and gid kUnprivilegedId, and fails (never skips) when it cannot.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

inline constexpr uid_t kUnprivilegedId = 65534;  // "nobody" on Debian

// What the child wrote and how it ended.
struct ChildRun {
  int exitStatus = -1;  // the child's exit status, -1 when it did not exit by itself
  std::string output;
};

// Gives the files to the user the child runs as, so that it owns them as a player owns theirs.
inline void GiveToUnprivileged(const std::filesystem::path& path) {
  if (::geteuid() != 0) return;
  ASSERT_EQ(::lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId), 0) << path;
}

// `body` writes what the parent should see into its argument and returns the child's status.
inline ChildRun RunUnprivileged(const std::function<int(std::string&)>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "cannot make a pipe for the child";
    return {};
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    std::string output;
    int status = 0;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 ||
                             ::setuid(kUnprivilegedId) != 0 || ::geteuid() == 0)) {
      output = "cannot drop to the unprivileged uid " + std::to_string(kUnprivilegedId);
      status = 99;
    } else {
      status = body(output);
    }
    for (std::size_t at = 0; at < output.size();) {
      const ssize_t written = ::write(pipeEnds[1], output.data() + at, output.size() - at);
      if (written <= 0) break;
      at += static_cast<std::size_t>(written);
    }
    ::_exit(status);
  }
  ::close(pipeEnds[1]);
  ChildRun run;
  char buffer[4096];
  for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(count));
  ::close(pipeEnds[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
    ADD_FAILURE() << "cannot fork the unprivileged child";
    return run;
  }
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  EXPECT_NE(run.exitStatus, 99) << run.output;
  return run;
}
