#pragma once

#include <filesystem>
#include <optional>

namespace tempo {

// The per-user data directory SDL gives the game on this platform (on Linux
// $XDG_DATA_HOME/tempo, else ~/.local/share/tempo), created if missing; nothing when SDL
// cannot tell.
std::optional<std::filesystem::path> SdlPerUserDataDirectory();

}  // namespace tempo
