#include "backends/sdl/FontLibrary.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tempo {

namespace {

// What a font must draw for every language the game offers, Latin included: Droid Sans
// Fallback, for one, has the Chinese and Japanese but not a single Latin letter.
constexpr std::string_view kLanguageSample =
    "English 0123456789.,!? 日本語 ひらがな カタカナ 繁體中文 简体中文";

// Sizes are rounded to whole pixels; beyond this a glyph would outgrow any window.
constexpr int kMaxPixels = 512;
// The size at which a candidate face is opened to check what it covers.
constexpr int kProbePixels = 16;
constexpr int kFontconfigProposals = 16;
// Collections hold a handful of faces; Noto Sans CJK ten.
constexpr int kMostFacesLookedAt = 32;

bool IsOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view dirs = path;
  while (!dirs.empty()) {
    const auto colon = dirs.find(':');
    const std::filesystem::path dir(dirs.substr(0, colon));
    if (!dir.empty() && access((dir / program).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return false;
}

// The faces fontconfig ranks best for Japanese, in its order.
std::vector<FontFace> AskFontconfig() {
  std::vector<FontFace> faces;
  if (!IsOnPath("fc-match")) return faces;
  FILE* pipe = popen("fc-match -s -f '%{file}|%{index}\\n' 'sans-serif:lang=ja' 2>/dev/null", "r");
  if (!pipe) return faces;
  char line[4096];
  while (static_cast<int>(faces.size()) < kFontconfigProposals &&
         std::fgets(line, sizeof line, pipe)) {
    std::string_view text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    const auto bar = text.rfind('|');
    if (bar == std::string_view::npos) continue;
    faces.push_back({std::filesystem::path(text.substr(0, bar)),
                     std::atoi(std::string(text.substr(bar + 1)).c_str())});
  }
  pclose(pipe);
  return faces;
}

// 0 for a byte that cannot start a sequence.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

bool FontDraws(TTF_Font* font, std::string_view utf8) {
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c != U' ' && !TTF_GlyphIsProvided32(font, c)) return false;
  }
  return true;
}

// The face opened at the probe size when it draws every language, else nothing.
OwnedFont OpenIfDrawsEveryLanguage(const FontFace& face) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(face.file, ec)) return nullptr;
  OwnedFont font(TTF_OpenFontIndex(face.file.c_str(), kProbePixels, face.index));
  if (!font || !FontDraws(font.get(), kLanguageSample)) return nullptr;
  return font;
}

std::string FamilyOf(const FontFace& face) {
  OwnedFont font(TTF_OpenFontIndex(face.file.c_str(), kProbePixels, face.index));
  const char* family = font ? TTF_FontFaceFamilyName(font.get()) : nullptr;
  return family ? family : "";
}

// "Noto Sans CJK JP" gives "Noto Sans CJK TC" for the suffix "TC".
std::string SiblingFamily(const std::string& family, std::string_view suffix) {
  const auto space = family.rfind(' ');
  if (space == std::string::npos) return {};
  return family.substr(0, space + 1) + std::string(suffix);
}

std::string Describe(const std::vector<FontFace>& tried) {
  std::string list;
  for (const FontFace& face : tried) {
    if (!list.empty()) list += ", ";
    list += face.file.string();
  }
  return list.empty() ? "nothing" : list;
}

}  // namespace

FontSearch FontSearch::Debian() {
  const std::filesystem::path noto = "/usr/share/fonts/opentype/noto";
  // Face 0 of the Noto CJK collections is the Japanese one; every face of them has the glyphs
  // of all four languages.
  return {{{noto / "NotoSansCJK-Regular.ttc", 0},
           {noto / "NotoSansCJK-Medium.ttc", 0},
           {noto / "NotoSansCJK-Bold.ttc", 0}},
          true};
}

FontLibrary::FontLibrary(Log& log, FontSearch search) : log_(log), search_(std::move(search)) {
  // Reference-counted by SDL_ttf, so several libraries can live side by side.
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    log_.Error(std::string("the font renderer does not start: ") + TTF_GetError());
    searched_ = true;  // nothing will be found; the error above says why
  }
}

FontLibrary::~FontLibrary() {
  for (OpenFont& open : open_) open.font.reset();
  if (ttfStarted_) TTF_Quit();
}

void FontLibrary::FindFace() {
  searched_ = true;
  std::vector<FontFace> tried = search_.candidates;
  // The face that passes stays open for drawing: opening the collection costs a millisecond.
  OwnedFont font;
  auto passes = [&font](const FontFace& face) {
    return (font = OpenIfDrawsEveryLanguage(face)) != nullptr;
  };
  auto found = std::find_if(tried.begin(), tried.end(), passes);
  // Fontconfig only when no known file will do: fc-match is a process of its own, some ten
  // milliseconds of the first frame.
  if (found == tried.end() && search_.askFontconfig) {
    const std::vector<FontFace> proposed = AskFontconfig();
    const auto known = static_cast<std::ptrdiff_t>(tried.size());
    tried.insert(tried.end(), proposed.begin(), proposed.end());
    found = std::find_if(tried.begin() + known, tried.end(), passes);
  }
  if (found != tried.end()) {
    face_ = *found;
    faces_.fill(*face_);
    open_[static_cast<std::size_t>(TextFace::Japanese)] = {std::move(font), kProbePixels};
    return;
  }
  log_.Error("no installed font draws Japanese, Chinese and English text (tried " +
             Describe(tried) + "); install the Debian package " + std::string(kFontPackage) +
             ". Text is not drawn.");
}

// Only once Chinese text is drawn: every face of the file is opened to read its name.
void FontLibrary::FindChineseFaces() {
  chineseSearched_ = true;
  const std::string family = FamilyOf(*face_);
  const std::pair<TextFace, std::string> wanted[] = {
      {TextFace::TraditionalChinese, SiblingFamily(family, "TC")},
      {TextFace::SimplifiedChinese, SiblingFamily(family, "SC")}};
  for (int index = 0; index < kMostFacesLookedAt; ++index) {
    if (index == face_->index) continue;
    const FontFace candidate{face_->file, index};
    OwnedFont font(TTF_OpenFontIndex(candidate.file.c_str(), kProbePixels, index));
    if (!font) break;  // past the last face of the file
    const char* name = TTF_FontFaceFamilyName(font.get());
    for (const auto& [textFace, sibling] : wanted) {
      if (name && !sibling.empty() && sibling == name)
        faces_[static_cast<std::size_t>(textFace)] = candidate;
    }
  }
}

std::optional<FontFace> FontLibrary::FaceFor(TextFace textFace) {
  if (!face()) return std::nullopt;
  if (textFace != TextFace::Japanese && !chineseSearched_) FindChineseFaces();
  return faces_[static_cast<std::size_t>(textFace)];
}

const std::optional<FontFace>& FontLibrary::face() {
  if (!searched_) FindFace();
  return face_;
}

// Opening the collection costs a millisecond or more, resizing an open face next to nothing:
// each face is opened once and set to the size asked for. (What is drawn at a size is kept as
// a texture, so sizes do not alternate from one frame to the next.)
TTF_Font* FontLibrary::FontOfSize(int pixels, TextFace textFace) {
  if (!face()) return nullptr;
  pixels = std::clamp(pixels, 1, kMaxPixels);
  if (textFace != TextFace::Japanese && !chineseSearched_) FindChineseFaces();
  const auto index = static_cast<std::size_t>(textFace);
  OpenFont& open = open_[index];
  const FontFace& drawn = faces_[index];
  if (!open.font) {
    open.font.reset(TTF_OpenFontIndex(drawn.file.c_str(), pixels, drawn.index));
    open.pixels = pixels;
  } else if (open.pixels != pixels) {
    open.pixels = TTF_SetFontSize(open.font.get(), pixels) == 0 ? pixels : 0;
  }
  if (open.font && open.pixels == pixels) return open.font.get();
  log_.Error("the font " + drawn.file.string() + " does not open at " + std::to_string(pixels) +
             " pixels: " + TTF_GetError());
  return nullptr;
}

TextFace FaceOfLanguage(std::string_view code) {
  if (code == "C1") return TextFace::TraditionalChinese;
  if (code == "C2") return TextFace::SimplifiedChinese;
  return TextFace::Japanese;
}

bool FontLibrary::DrawsAllOf(std::string_view utf8) {
  TTF_Font* font = FontOfSize(kProbePixels);
  return font && FontDraws(font, utf8);
}

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = Utf8SequenceLength(lead);
    bool valid = length > 0 && i + length <= utf8.size();
    // The lead byte's payload bits: all of an ASCII byte, fewer the longer the sequence.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(valid ? c : U'\uFFFD');
    i += valid ? length : 1;
  }
  return out;
}

}  // namespace tempo
