#pragma once

// Text for the pictures: the four languages, their faces of Noto Sans CJK, and wrapped lines
// laid into a box.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "Canvas.hpp"

struct _TTF_Font;

namespace contentgen {

enum class Lang { J, E, C1, C2 };
inline constexpr std::array<Lang, 4> kLanguages{Lang::J, Lang::E, Lang::C1, Lang::C2};

// "J", "E", "C1", "C2": the codes of the settings record, used in file names too.
std::string_view Code(Lang lang);

// One text per language, in the order J, E, C1, C2.
struct Texts {
  std::string_view j, e, c1, c2;
  std::string_view operator[](Lang lang) const;
};

enum class Align { Left, Centre, Right };

struct TextStyle {
  Lang lang = Lang::E;
  float size = 40;  // pixel height of the em
  bool bold = false;
  Rgba colour{0, 0, 0, 1};
  Rgba outline{0, 0, 0, 0};  // drawn around the letters when its alpha is above 0
  float outlineWidth = 0;
  float lineSpacing = 1.3f;
};

// The faces of the Debian package fonts-noto-cjk: the Japanese face for J and E, the
// Traditional and Simplified Chinese faces for C1 and C2, so each script has its own glyph forms.
class Fonts {
 public:
  static constexpr const char* kRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  static constexpr const char* kBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

  Fonts() = default;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts();

  // Nullptr when the font files are missing; the caller reports it.
  _TTF_Font* Get(Lang lang, int pixels, bool bold);

 private:
  std::map<std::tuple<int, int, bool>, _TTF_Font*> open_;
};

// Draws `utf8` wrapped to the width of `box`, shrinking the size until every line fits the box,
// aligned horizontally as asked and centred vertically. Returns the size used.
float DrawText(Canvas& canvas, Fonts& fonts, TextStyle style, Box box, std::string_view utf8,
               Align align = Align::Centre);

// Width in pixels of one line of text.
float TextWidth(Fonts& fonts, const TextStyle& style, std::string_view utf8);

}  // namespace contentgen
