#include "Text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace contentgen {

std::string_view Code(Lang lang) {
  switch (lang) {
    case Lang::J:
      return "J";
    case Lang::E:
      return "E";
    case Lang::C1:
      return "C1";
    case Lang::C2:
      return "C2";
  }
  return "E";
}

std::string_view Texts::operator[](Lang lang) const {
  switch (lang) {
    case Lang::J:
      return j;
    case Lang::E:
      return e;
    case Lang::C1:
      return c1;
    case Lang::C2:
      return c2;
  }
  return e;
}

namespace {

// Face index inside the collection files: 0 JP, 2 SC, 3 TC.
int FaceIndex(Lang lang) {
  switch (lang) {
    case Lang::C1:
      return 3;
    case Lang::C2:
      return 2;
    default:
      return 0;
  }
}

// Splits UTF-8 into pieces that a line may break between: words of Latin text with the space
// that follows them, single CJK characters, and closing punctuation kept with what it follows.
std::vector<std::string> BreakPieces(std::string_view text) {
  std::vector<std::string> pieces;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) pieces.push_back(word);
    word.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view ch = text.substr(i, len);
    i += len;
    if (ch == "\n") {
      flush();
      pieces.push_back("\n");
      continue;
    }
    const bool wide = len >= 3;
    // Punctuation that must not begin a line.
    const bool closing = ch == "、" || ch == "。" || ch == "，" || ch == "！" || ch == "？" ||
                         ch == "…" || ch == "」" || ch == "）" || ch == "：" || ch == "；" ||
                         ch == "ー" || ch == "～" || ch == "ッ" || ch == "っ" || ch == "ゃ" ||
                         ch == "ゅ" || ch == "ょ" || ch == "』" || ch == "・";
    if (wide && closing) {
      if (word.empty() && !pieces.empty() && pieces.back() != "\n")
        pieces.back() += ch;
      else
        word += ch;
      continue;
    }
    if (wide) {
      flush();
      word = std::string(ch);
      continue;
    }
    if (!word.empty() && static_cast<unsigned char>(word.back()) >= 0x80 &&
        static_cast<unsigned char>(word[0]) >= 0xE0)
      flush();  // Latin after a CJK character starts a new piece
    word += ch;
    if (ch == " ") flush();
  }
  flush();
  return pieces;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<std::string> WrapLines(TTF_Font* font, std::string_view text, float maxWidth) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& piece : BreakPieces(text)) {
    if (piece == "\n") {
      lines.push_back(TrimRight(line));
      line.clear();
      continue;
    }
    const std::string candidate = line + piece;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, TrimRight(candidate).c_str(), &w, &h);
    if (w > maxWidth && !line.empty()) {
      lines.push_back(TrimRight(line));
      line = piece;
    } else {
      line = candidate;
    }
  }
  if (!line.empty()) lines.push_back(TrimRight(line));
  return lines;
}

float WidestLine(TTF_Font* font, const std::vector<std::string>& lines) {
  int widest = 0;
  for (const std::string& line : lines) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, line.c_str(), &w, &h);
    widest = std::max(widest, w);
  }
  return static_cast<float>(widest);
}

// The letters of one line as an 8-bit coverage mask, drawn in `colour` at x, y.
void DrawLine(Canvas& canvas, TTF_Font* font, const std::string& line, int x, int y, Rgba colour) {
  if (line.empty()) return;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return;
  std::vector<unsigned char> mask(static_cast<std::size_t>(surface->w) * surface->h);
  const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
  for (int row = 0; row < surface->h; ++row)
    for (int col = 0; col < surface->w; ++col)
      mask[row * surface->w + col] = pixels[row * surface->pitch + col * 4 + 3];
  canvas.DrawMask(mask.data(), surface->w, surface->w, surface->h, x, y, colour);
  SDL_FreeSurface(surface);
}

// FreeType's library may not open or close faces on two threads at once; each thread draws with
// faces of its own.
std::mutex& FaceMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

Fonts::~Fonts() {
  std::lock_guard lock(FaceMutex());
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* Fonts::Get(Lang lang, int pixels, bool bold) {
  const auto key = std::make_tuple(FaceIndex(lang), pixels, bold);
  auto found = open_.find(key);
  if (found != open_.end()) return found->second;
  TTF_Font* font = nullptr;
  {
    std::lock_guard lock(FaceMutex());
    font = TTF_OpenFontIndex(bold ? kBold : kRegular, pixels, FaceIndex(lang));
  }
  if (!font) std::fprintf(stderr, "contentgen: cannot open font: %s\n", TTF_GetError());
  open_.emplace(key, font);
  return font;
}

float TextWidth(Fonts& fonts, const TextStyle& style, std::string_view utf8) {
  TTF_Font* font = fonts.Get(style.lang, static_cast<int>(style.size), style.bold);
  if (!font) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h);
  return static_cast<float>(w);
}

float DrawText(Canvas& canvas, Fonts& fonts, TextStyle style, Box box, std::string_view utf8,
               Align align) {
  const float boxW = box.x1 - box.x0 - 2 * style.outlineWidth;
  const float boxH = box.y1 - box.y0 - 2 * style.outlineWidth;
  const std::size_t explicitLines = std::count(utf8.begin(), utf8.end(), '\n') + 1;
  for (float size = style.size;; size = std::floor(size * 0.92f)) {
    TTF_Font* font = fonts.Get(style.lang, static_cast<int>(size), style.bold);
    if (!font) return 0;
    const std::vector<std::string> lines = WrapLines(font, utf8, boxW);
    // A text with its own line breaks keeps them as its only ones: it gets smaller rather than
    // broken inside a word (a CJK word has no spaces to break at).
    const bool ownBreaksOnly = explicitLines > 1 && lines.size() > explicitLines;
    const float lineHeight = std::round(size * style.lineSpacing);
    const float fontHeight = static_cast<float>(TTF_FontHeight(font));
    const float totalH = (lines.size() - 1) * lineHeight + fontHeight;
    if ((totalH > boxH || WidestLine(font, lines) > boxW || ownBreaksOnly) && size > 10) continue;

    const int outline = static_cast<int>(std::round(style.outlineWidth));
    float y = box.y0 + (box.y1 - box.y0 - totalH) / 2;
    for (const std::string& line : lines) {
      int w = 0, h = 0;
      TTF_SizeUTF8(font, line.c_str(), &w, &h);
      float x = box.x0 + style.outlineWidth;
      if (align == Align::Centre) x = box.x0 + (box.x1 - box.x0 - w) / 2;
      if (align == Align::Right) x = box.x1 - style.outlineWidth - w;
      const int ix = static_cast<int>(std::round(x)), iy = static_cast<int>(std::round(y));
      if (outline > 0 && style.outline.a > 0) {
        TTF_SetFontOutline(font, outline);
        DrawLine(canvas, font, line, ix - outline, iy - outline, style.outline);
        TTF_SetFontOutline(font, 0);
      }
      DrawLine(canvas, font, line, ix, iy, style.colour);
      y += lineHeight;
    }
    return size;
  }
}

}  // namespace contentgen
