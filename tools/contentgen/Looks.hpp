#pragma once

// The hover and pressed looks of a control's picture, made from the picture itself, so that
// every control of the game lights up and sinks in the same way.

#include <optional>
#include <string>
#include <string_view>

#include "Studio.hpp"

namespace contentgen {

// Lighter, with a warm halo in the picture's transparent margin: the pointer is over it.
Canvas HoverLook(const Canvas& normal);
// Darker, a little smaller and lower: held down, pressed into the screen.
Canvas PressedLook(const Canvas& normal);

// Saves the picture as NAME and its looks as NAME_hover and NAME_pressed (each with the
// language code after it for a language's picture); `what` says what the control is, as the
// start of each description.
void SaveWithLooks(Studio& studio, const Canvas& normal, std::string_view name,
                   std::optional<Lang> lang, const std::string& shows, const std::string& what);

}  // namespace contentgen
