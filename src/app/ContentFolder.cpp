/*
 * Picks the first folder near the executable that holds a `screens` directory, and falls back to
 * the source tree's path without checking it.
 */
#include "app/ContentFolder.hpp"

namespace tempo {

namespace {
std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : self.parent_path();
}
}  // namespace

std::filesystem::path DefaultContentFolder() {
  const std::filesystem::path here = ExecutableFolder();
  for (const auto& candidate : {here / "content", here / ".." / "share" / "tempo" / "content"}) {
    std::error_code ec;
    // With an empty `here` the candidates would be relative and depend on the current directory.
    if (!here.empty() && std::filesystem::is_directory(candidate / "screens", ec)) return candidate;
  }
  return TEMPO_SOURCE_CONTENT_DIR;
}

}  // namespace tempo
