#pragma once

#include "platform/screens/ComponentRegistry.hpp"

// Every component type of the game that a screen file may name.
void RegisterGameComponents(tempo::ComponentRegistry& registry);
