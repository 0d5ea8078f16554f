// What a program cost, for machines without GNU time: runs it and writes "PEAK_KIB USER_S SYS_S"
// to OUTPUT, as `/usr/bin/time -o OUTPUT -f '%M %U %S'` does. The peak is the kernel's
// high-water mark of the resident set (VmHWM in /proc/PID/status), as wait4 reports it once the
// program has ended, so no sample is missed.
//
//   measured_run OUTPUT PROGRAM [ARGUMENTS...]
//
// Exits with the program's status.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: measured_run OUTPUT PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 1;
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  std::fprintf(out, "%ld %.2f %.2f\n", usage.ru_maxrss, Seconds(usage.ru_utime),
               Seconds(usage.ru_stime));
  std::fclose(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
