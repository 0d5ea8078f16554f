#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/screens/ComponentRegistry.hpp"

namespace tempo {

class Engine;

// The screen a run starts with when no --start is given.
extern const char* const kFirstScreen;

// Registers screens beside the game's own: fixture screens of tests.
using ScreenRegistration = std::function<void(Engine&)>;

// Every component type a screen file may name: the platform's and the game's.
ComponentRegistry ComponentTypes();

// The whole of `tempo` but the process: arguments without the program name, standard input,
// output and error. Returns the exit status.
int RunTempo(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
             std::ostream& err, const ScreenRegistration& extraScreens = {});

}  // namespace tempo
