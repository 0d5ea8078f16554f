#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "backends/sdl/SdlOwned.hpp"
#include "platform/Log.hpp"

namespace tempo {

// One face of a font file (a .ttc collection holds several).
struct FontFace {
  std::filesystem::path file;
  int index = 0;
};

// Where to look for a font that draws every language of the game: Japanese, Traditional and
// Simplified Chinese and English.
struct FontSearch {
  std::vector<FontFace> candidates;  // tried in order
  bool askFontconfig = true;         // then what fc-match proposes, when it is installed

  // The files of the Debian packages that have such a font, then fontconfig.
  static FontSearch Debian();
};

// The Debian package that installs the font the game is drawn with.
inline constexpr std::string_view kFontPackage = "fonts-noto-cjk";

// The text font at every pixel size asked for, opened once per size. The font file is searched
// when text is first drawn; when none is suitable that is logged once, and no text is drawn.
class FontLibrary {
 public:
  explicit FontLibrary(Log& log, FontSearch search = FontSearch::Debian());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font with an em of `pixels` pixels, or nullptr when no suitable font is installed.
  TTF_Font* FontOfSize(int pixels);
  // The face in use, once found.
  const std::optional<FontFace>& face();
  // Whether the font has a glyph for every character of the UTF-8 text.
  bool DrawsAllOf(std::string_view utf8);

 private:
  void FindFace();

  Log& log_;
  FontSearch search_;
  bool ttfStarted_ = false;
  bool searched_ = false;
  std::optional<FontFace> face_;
  std::map<int, OwnedFont> fonts_;
};

// Every code point of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace tempo
