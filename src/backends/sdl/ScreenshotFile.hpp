#pragma once

#include <ctime>
#include <filesystem>

#include "platform/Result.hpp"

namespace tempo {

// A new, empty file in `folder` (made when missing) named after the local date and time,
// "Tempo_2026-12-25_15-57-03.png", or "..._15-57-03-2.png", "-3" ... when that is taken: it is
// created exclusively, so no earlier screenshot, nor another game's at the same second, is ever
// written over. The caller fills it.
Result<std::filesystem::path> ReserveScreenshotFile(const std::filesystem::path& folder,
                                                    std::time_t now = std::time(nullptr));

}  // namespace tempo
