#pragma once

#include <array>
#include <filesystem>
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

// The faces text is drawn with: the CJK collections have one for each written form of the
// characters, and the Chinese ones set their punctuation otherwise than the Japanese one.
enum class TextFace { Japanese, TraditionalChinese, SimplifiedChinese };
inline constexpr std::size_t kTextFaceCount = 3;

// The face of the game's language code: "C1" Traditional and "C2" Simplified Chinese; anything
// else ("J", "E", none) the Japanese face, which also has the Latin letters.
TextFace FaceOfLanguage(std::string_view code);

// The Debian package that installs the font the game is drawn with.
inline constexpr std::string_view kFontPackage = "fonts-noto-cjk";

// The text font at every pixel size asked for, each face opened once and resized. The font file is
// searched when text is first drawn; when none is suitable that is logged once, and no text is
// drawn. The Chinese faces are those of the same collection whose family names end in TC and SC
// ("Noto Sans CJK TC" beside "Noto Sans CJK JP"); a font without them draws every language with
// the face found.
class FontLibrary {
 public:
  explicit FontLibrary(Log& log, FontSearch search = FontSearch::Debian());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font with an em of `pixels` pixels, or nullptr when no suitable font is installed. It
  // stays at that size until the next call for the same face.
  TTF_Font* FontOfSize(int pixels, TextFace face = TextFace::Japanese);
  // The (Japanese) face in use, once found.
  const std::optional<FontFace>& face();
  // The face that draws `face`, once found.
  std::optional<FontFace> FaceFor(TextFace face);
  // Whether the font has a glyph for every character of the UTF-8 text.
  bool DrawsAllOf(std::string_view utf8);

 private:
  void FindFace();
  void FindChineseFaces();

  Log& log_;
  FontSearch search_;
  bool ttfStarted_ = false;
  bool searched_ = false;
  bool chineseSearched_ = false;
  std::optional<FontFace> face_;
  std::array<FontFace, kTextFaceCount> faces_;  // by TextFace, once face_ is found
  struct OpenFont {
    OwnedFont font;
    int pixels = 0;  // the size it is set to; 0 after a failed resize
  };
  std::array<OpenFont, kTextFaceCount> open_;  // by TextFace
};

// Every code point of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace tempo
