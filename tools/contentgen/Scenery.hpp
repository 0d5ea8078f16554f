#pragma once

// Backgrounds and comic furniture shared by the comics and the play screen.

#include <string_view>

#include "Canvas.hpp"
#include "Figures.hpp"
#include "Text.hpp"

namespace contentgen {

// The panel's border: a white margin and an ink line, as on a comic page.
void DrawPanelFrame(Canvas& canvas);
// A narrator's box (pale yellow, ink outline) with the text in it.
void DrawNarration(Canvas& canvas, Fonts& fonts, Lang lang, std::string_view text, Box box);

enum class Tail { BottomLeft, BottomRight, TopLeft, TopRight };
// A whole speech-balloon picture: white balloon, a band in the speaker's hair colour, the line.
Canvas SpeechBalloon(Fonts& fonts, Lang lang, std::string_view text, Rgba speaker, Tail tail,
                     int width = 760, int height = 260);

void PaintDuskTown(Canvas& canvas);
void PaintTownSquare(Canvas& canvas);
// A stage seen from the hall: curtains, boards, lamps; `lit` turns the spotlights on.
void PaintStage(Canvas& canvas, bool lit, Rgba curtain);
void PaintRoom(Canvas& canvas, Box area, bool morning);
void PaintMarketStreet(Canvas& canvas);
// Lines radiating from a point, for excitement.
void PaintRays(Canvas& canvas, Vec centre, Rgba colour, int count);
// Horizontal speed lines.
void PaintSpeedLines(Canvas& canvas, Box area, Rgba colour, int seed);

// A glossy rounded button face filling `box`: a vertical gradient of `colour`, an ink rim and a
// highlight; `glow` adds a light halo around it (for hovered and lit states).
void DrawPill(Canvas& canvas, Box box, Rgba colour, bool glow = false);
// A window panel: a dark translucent body with a light rim.
void DrawPanel(Canvas& canvas, Box box, Rgba colour);

}  // namespace contentgen
