/*
 * Looks for the content folder from the running executable's own location: the directory of its
 * binary gives a list of candidates, and the first that exists as a directory is taken.
 */
#include "app/ContentDir.hpp"

namespace tempo {

namespace {

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty path means the link could not be read; the candidates beside the executable are then
  // left out.
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> ContentDirCandidates(
    const std::filesystem::path& executableDir) {
  std::vector<std::filesystem::path> candidates;
  if (!executableDir.empty()) {
    candidates.push_back(executableDir / "content");
    candidates.push_back(executableDir.parent_path() / "share" / "tempo" / "content");
  }
  // The content this build made, pictures and sounds included: the source tree alone lacks them.
  candidates.emplace_back(TEMPO_BUILT_CONTENT_DIR);
  return candidates;
}

std::filesystem::path DefaultContentDir() {
  const auto candidates = ContentDirCandidates(ExecutableDir());
  for (const auto& dir : candidates) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir;
  }
  // back() needs a non-empty list, which holds because the built content's path is added whatever
  // the executable's directory is.
  return candidates.back();
}

}  // namespace tempo
