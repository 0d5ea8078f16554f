#pragma once

#include <filesystem>

#include "platform/Result.hpp"

namespace tempo {

// The per-user data directory SDL gives the game on this platform (on Linux
// $XDG_DATA_HOME/tempo, else ~/.local/share/tempo), created if missing; or SDL's reason when
// there is none (no home, a file where a directory should be).
Result<std::filesystem::path> SdlPerUserDataDirectory();

}  // namespace tempo
