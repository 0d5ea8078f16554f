#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.hpp"
#include "platform/rig/Rig.hpp"

namespace tempo {

// Reads a rig from JSON text (docs/rig-format.md); `source` names it in messages and becomes
// Rig::source. The rig is never null; anything malformed is refused with a message that reads
// "<source>: <what is wrong>", naming the bone, part, animation or key at fault.
Result<std::shared_ptr<const Rig>> LoadRig(std::string_view jsonText, std::string_view source);
// The same from a file; a missing or unreadable file is refused the same way.
Result<std::shared_ptr<const Rig>> LoadRigFile(const std::filesystem::path& path);

}  // namespace tempo
