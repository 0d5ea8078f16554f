#pragma once

#include <filesystem>
#include <vector>

namespace tempo {

// Where the content folder built or installed with the game may be, best first: next to the
// executable, in the install tree beside its bin/, then the source tree it was built from.
std::vector<std::filesystem::path> ContentDirCandidates(const std::filesystem::path& executableDir);

// The first candidate that exists, for the running executable; whatever the current directory.
// When none does, the source tree's, so that the errors about missing content name it.
std::filesystem::path DefaultContentDir();

}  // namespace tempo
