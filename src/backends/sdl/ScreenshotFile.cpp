/*
 * Finds a free name for a screenshot and claims it by creating the empty file, trying numbered
 * names in turn until one is new.
 */
#include "backends/sdl/ScreenshotFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace tempo {

namespace {

// Past this many screenshots in one second something else is wrong.
constexpr int kMostInOneSecond = 1000;

std::string Stamp(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // With a four-digit year the stamp is 19 characters, so it fits with its ending null.
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return text;
}

}  // namespace

Result<std::filesystem::path> ReserveScreenshotFile(const std::filesystem::path& folder,
                                                    std::time_t now) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Failure{"cannot make the folder " + folder.string() + ": " + ec.message()};
  const std::string base = "Tempo_" + Stamp(now);
  for (int count = 1; count <= kMostInOneSecond; ++count) {
    const std::filesystem::path file =
        folder / (base + (count == 1 ? "" : "-" + std::to_string(count)) + ".png");
    // O_EXCL makes the check and the creation one step, so two programs cannot both claim a name;
    // the empty file holds it after the descriptor is closed.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return file;
    }
    // Only a taken name leads to the next number; any other error ends the search.
    if (errno != EEXIST)
      return Failure{"cannot write " + file.string() + ": " +
                     std::generic_category().message(errno)};
  }
  return Failure{"every name for a screenshot of this second is taken in " + folder.string()};
}

}  // namespace tempo
