#pragma once

#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Json.hpp"

namespace tempo {

// The state dump of the scenario runner: every key always present, null where a part does not
// apply on the current screen.
Json DumpState(const Engine& engine, std::vector<std::string> events);

// The object tree: the current screen's roots and the objects kept across screens.
Json DumpTree(const Engine& engine);

}  // namespace tempo
