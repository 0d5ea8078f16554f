#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rig/Rig.hpp"

namespace tempo {

// A loaded rig, or why it was refused: then `rig` is null and `error` reads
// "<source>: <what is wrong>", naming the bone, part, animation or key at fault.
struct RigLoadResult {
  std::shared_ptr<const Rig> rig;
  std::string error;

  explicit operator bool() const { return rig != nullptr; }
};

// Reads a rig from JSON text (docs/rig-format.md); `source` names it in messages and becomes
// Rig::source. Never throws: anything malformed is refused with a message.
RigLoadResult LoadRig(std::string_view jsonText, std::string_view source);
// The same from a file; a missing or unreadable file is refused the same way.
RigLoadResult LoadRigFile(const std::filesystem::path& path);

}  // namespace tempo
