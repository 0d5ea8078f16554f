#pragma once

#include <filesystem>

namespace tempo {

// The content folder built or installed with the game, found from the executable's own place
// rather than the current directory: an installed copy beside it first, then the source tree
// it was built from.
std::filesystem::path DefaultContentFolder();

}  // namespace tempo
