#pragma once

#include <string>
#include <string_view>

#include "platform/Engine.hpp"

namespace tempo {

// The names from the object's root down to it, joined by '/': how scripts and `tree` name it.
std::string FullPath(const GameObject& object);

struct PathLookup {
  GameObject* object = nullptr;  // when found
  std::string error;             // what is wrong otherwise
};

// A script's PATH: names joined by '/' from a root of the current screen or an object kept
// across screens; a single name also matches an object of that name anywhere. When several
// objects match, the one shown on the window wins if it is the only one shown; otherwise the
// error lists the full paths of all of them.
PathLookup FindObjectAtPath(const Engine& engine, std::string_view path);

}  // namespace tempo
