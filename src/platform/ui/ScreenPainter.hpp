#pragma once

#include "platform/Engine.hpp"
#include "platform/ui/Painter.hpp"

namespace tempo {

// The picture of the gamepad's cursor, its tip at its top-left corner.
inline constexpr std::string_view kPadCursorSprite = "ui/pad_cursor";

// Draws what the window shows now: every shown Graphic of the kept objects and of the current
// screen, laid out on the reference canvas and scaled into the main camera's viewport; over
// them the gamepad's cursor at the pointer while it is shown.
void PaintScreen(const Engine& engine, Painter& painter);

}  // namespace tempo
