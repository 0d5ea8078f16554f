#pragma once

#include "platform/Engine.hpp"
#include "platform/ui/Painter.hpp"

namespace tempo {

// Draws what the window shows now: every shown Graphic of the kept objects and of the current
// screen, laid out on the reference canvas and scaled into the main camera's viewport.
void PaintScreen(const Engine& engine, Painter& painter);

}  // namespace tempo
