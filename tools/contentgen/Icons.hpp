#pragma once

// Flat icons for buttons and the manual, each drawn into a square of side `size` around `c`.

#include "Canvas.hpp"

namespace contentgen::icons {

void Gear(Canvas& canvas, Vec c, float size, Rgba colour);
void Book(Canvas& canvas, Vec c, float size, Rgba colour);
void Globe(Canvas& canvas, Vec c, float size, Rgba colour);
void Speaker(Canvas& canvas, Vec c, float size, Rgba colour);
void Bubble(Canvas& canvas, Vec c, float size, Rgba colour);
// A pointer with an up-and-down arrow: the drag.
void DragUpDown(Canvas& canvas, Vec c, float size, Rgba colour);
void Play(Canvas& canvas, Vec c, float size, Rgba colour);
void FastForward(Canvas& canvas, Vec c, float size, Rgba colour);
void Reset(Canvas& canvas, Vec c, float size, Rgba colour);
void Close(Canvas& canvas, Vec c, float size, Rgba colour);
void Check(Canvas& canvas, Vec c, float size, Rgba colour);
// A solid triangle pointing left (-1) or right (+1), or down (0).
void Arrow(Canvas& canvas, Vec c, float size, int direction, Rgba colour);

}  // namespace contentgen::icons
