#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/ui/Painter.hpp"

namespace tempo {

// One line of wrapped text: the bytes [begin, begin + length) of the text, without the line
// break or the blanks it was broken at.
struct TextLine {
  std::size_t begin = 0;
  std::size_t length = 0;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

// Where UTF-8 text breaks into lines no wider than `wrapWidth` pixels, in one pass over the
// text: at every line break ("\n", "\r\n", "\r"), and where the next character would not fit,
// at the last run of blanks of the line, or else before that character (a word wider than the
// line, or a language written without blanks). A line holds at least one character. With a
// `wrapWidth` of 0 only the line breaks break. `advance` gives a character's width in pixels;
// bytes that are not UTF-8 count as one character each.
std::vector<TextLine> WrapLines(std::string_view utf8, int wrapWidth,
                                const std::function<int(char32_t)>& advance);

// The text drawn white on a transparent surface, broken as WrapLines breaks it by the font's
// advances, one line every line skip, each aligned within the widest. Each line is laid out and
// drawn by itself, so the time is linear in the text. Null, with SDL's error set, when there is
// nothing to draw or the surface cannot be made.
SDL_Surface* RenderWrappedText(TTF_Font* font, std::string_view utf8, int wrapWidth,
                               TextAlign align);

}  // namespace tempo
