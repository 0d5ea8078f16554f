#pragma once

#include <filesystem>

#include "Manifest.hpp"

namespace contentgen {

// Synthesises one WAV file per sound identifier into `contentDir`/sounds and records each, with
// the channel kind it is meant for, in the manifest. Prints each sound's length and levels.
bool MakeSounds(const std::filesystem::path& contentDir, Manifest& manifest);

}  // namespace contentgen
