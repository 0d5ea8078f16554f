/*
 * Breaks UTF-8 text into lines and draws them on one surface. WrapLines walks the bytes once,
 * decoding each character and keeping the open line's width and its last run of blanks, so a break
 * never needs a second look at the text. RenderWrappedText supplies the font's advances as widths,
 * then measures every line whole, sizes the surface from the widest, and blends the lines in one
 * at a time.
 */
#include "backends/sdl/TextWrap.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "backends/sdl/SdlOwned.hpp"

namespace tempo {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character at `at` and the number of its bytes; a byte that starts no well-formed
// sequence is one character of its own.
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // The length is checked before any following byte is read, so a sequence cut off by the end of
  // the text stays in bounds. Leads above 0xF4 would encode past U+10FFFF.
  if (length == 0 || lead > 0xF4 || text.size() - at < length) return {kReplacement, 1};
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC gives
  // 2, then 0x82, then 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[at + k]);
    // Only the lead is consumed here, so a line break inside a broken sequence is still seen as
    // one.
    if ((next & 0xC0) != 0x80) return {kReplacement, 1};
    code = code << 6 | (next & 0x3F);
  }
  return {code, length};
}

bool IsBlank(char32_t c) {
  return c == ' ' || c == '\t';
}

// The state of the line being filled.
struct OpenLine {
  std::size_t begin = 0;
  int width = 0;
  // The last run of blanks in the line, and the width of what follows it.
  std::size_t blanksBegin = std::string_view::npos;
  std::size_t blanksEnd = 0;
  int widthAfterBlanks = 0;

  // blanksEnd may stay stale, because it is read only once blanksBegin has been set again, and
  // both are set together.
  void StartAt(std::size_t at, int startWidth) {
    begin = at;
    width = startWidth;
    blanksBegin = std::string_view::npos;
    widthAfterBlanks = 0;
  }
};

}  // namespace

std::vector<TextLine> WrapLines(std::string_view utf8, int wrapWidth,
                                const std::function<int(char32_t)>& advance) {
  std::vector<TextLine> lines;
  OpenLine line;
  bool afterBlank = false;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [c, bytes] = DecodeAt(utf8, at);
    if (c == '\n' || c == '\r') {
      lines.push_back({line.begin, at - line.begin});
      at += (c == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n') ? 2 : 1;
      line.StartAt(at, 0);
      // Otherwise a blank before the break would hide the start of a run of blanks opening the new
      // line.
      afterBlank = false;
      continue;
    }
    const int width = advance(c);
    // Blanks never force a break; they hang over the edge until a visible character follows.
    if (wrapWidth > 0 && at > line.begin && line.width + width > wrapWidth && !IsBlank(c)) {
      // With a width of 50 and 10 per character, "aaa bbb" overflows at the second b: bytes 0 to 2
      // become a line, and the next begins at byte 4 with width 10 already used. A run at the
      // line's very start is no break point, as it would leave an empty line.
      if (line.blanksBegin != std::string_view::npos && line.blanksBegin > line.begin) {
        lines.push_back({line.begin, line.blanksBegin - line.begin});
        line.StartAt(line.blanksEnd, line.widthAfterBlanks);
      }
      // Still too wide, or no blank to break at: the character starts the next line.
      if (at > line.begin && line.width + width > wrapWidth) {
        lines.push_back({line.begin, at - line.begin});
        line.StartAt(at, 0);
      }
    }
    if (wrapWidth > 0 && IsBlank(c)) {
      if (!afterBlank) line.blanksBegin = at;
      line.blanksEnd = at + bytes;
      line.widthAfterBlanks = 0;
    } else {
      line.widthAfterBlanks += width;
    }
    afterBlank = IsBlank(c);
    line.width += width;
    at += bytes;
  }
  // Empty text, or text ending in a break, still yields a last empty line, so the result always
  // has at least one.
  lines.push_back({line.begin, utf8.size() - line.begin});
  return lines;
}

namespace {

int Advance(TTF_Font* font, char32_t c) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance) != 0)
    return 0;
  return advance;
}

int AlignedLeft(int lineWidth, int surfaceWidth, TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return (surfaceWidth - lineWidth) / 2;
    case TextAlign::Right:
      return surfaceWidth - lineWidth;
    case TextAlign::Left:
      break;
  }
  return 0;
}

// Lines of blanks alone get width 0 below: they are not drawn but keep their row.
bool HasInk(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) { return c != ' ' && c != '\t'; });
}

}  // namespace

SDL_Surface* RenderWrappedText(TTF_Font* font, std::string_view utf8, int wrapWidth,
                               TextAlign align) {
  const std::vector<TextLine> lines =
      WrapLines(utf8, wrapWidth, [font](char32_t c) { return Advance(font, c); });
  // Sized first, so that only one line's picture exists at a time.
  std::vector<std::string> texts;
  std::vector<int> widths;
  int widest = 0;
  for (const TextLine& line : lines) {
    texts.emplace_back(utf8.substr(line.begin, line.length));
    int width = 0;
    if (HasInk(texts.back()) && TTF_SizeUTF8(font, texts.back().c_str(), &width, nullptr) != 0)
      width = 0;
    widths.push_back(width);
    widest = std::max(widest, width);
  }
  if (widest == 0) {
    SDL_SetError("Text has zero width");
    return nullptr;
  }
  const int skip = TTF_FontLineSkip(font);
  const auto count = static_cast<Sint64>(lines.size());
  // The last line takes the font's height rather than a skip: 3 lines with skip 20 and height 18
  // need 58 pixels.
  const Sint64 height = (count - 1) * skip + TTF_FontHeight(font);
  // Keeps the surface's bytes, at 4 per pixel, within a signed 32-bit count; dividing avoids
  // overflowing the product.
  if (height > SDL_MAX_SINT32 / 4 / widest) {
    SDL_SetError("Text of %d lines is too tall to draw", static_cast<int>(count));
    return nullptr;
  }
  OwnedSurface surface(SDL_CreateRGBSurfaceWithFormat(0, widest, static_cast<int>(height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  // White where nothing is drawn, so that blending the lines in keeps every pixel white.
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (widths[i] == 0) continue;
    const OwnedSurface drawn(TTF_RenderUTF8_Blended(font, texts[i].c_str(), {255, 255, 255, 255}));
    if (!drawn) return nullptr;
    SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{AlignedLeft(drawn->w, widest, align), static_cast<int>(i) * skip, drawn->w,
                drawn->h};
    SDL_BlitSurface(drawn.get(), nullptr, surface.get(), &at);
  }
  // Ownership passes to the caller; the early returns free the surface instead.
  return surface.release();
}

}  // namespace tempo
