// Laying out and drawing a long label, wrapped to a 1000-pixel line at 36 pixels: the game's
// own wrapping, which measures each character once and draws line by line, beside SDL_ttf's,
// which the game drew with before (quadratic in the text: 32,768 characters took seconds).

#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "backends/sdl/FontLibrary.hpp"
#include "backends/sdl/SdlOwned.hpp"
#include "backends/sdl/TextWrap.hpp"
#include "platform/Log.hpp"

namespace {

// Words of English and Japanese, about `characters` characters.
std::string LongLabel(std::int64_t characters) {
  std::string text;
  std::int64_t count = 0;
  for (int word = 0; count < characters; ++word) {
    text += word % 5 == 0 ? "日本語の文 " : "tempo ";
    count += 6;  // five characters and a blank either way
  }
  return text;
}

// The 36-pixel font and a label of `state.range(0)` characters; no font skips the run.
struct LabelAndFont {
  explicit LabelAndFont(const benchmark::State& state) : text(LongLabel(state.range(0))) {}
  tempo::Log log;
  tempo::FontLibrary fonts{log};
  TTF_Font* font = fonts.FontOfSize(36);
  std::string text;
};

// Labels from 64 characters to `longest`, eight times longer each, and how the time grows.
template <std::int64_t longest>
void LabelLengthsUpTo(benchmark::internal::Benchmark* benchmark) {
  benchmark->RangeMultiplier(8)->Range(64, longest)->Unit(benchmark::kMillisecond)->Complexity();
}

template <class Render>
void WrapLongLabel(benchmark::State& state, Render render) {
  const LabelAndFont label(state);
  if (!label.font) return state.SkipWithError("no font (fonts-noto-cjk)");
  for (auto _ : state) {
    const tempo::OwnedSurface surface(render(label.font, label.text));
    if (!surface) return state.SkipWithError(TTF_GetError());
    benchmark::DoNotOptimize(surface->h);
  }
  state.SetComplexityN(state.range(0));
}

void BM_WrapLongLabel(benchmark::State& state) {
  WrapLongLabel(state, [](TTF_Font* font, const std::string& text) {
    return tempo::RenderWrappedText(font, text, 1000, tempo::TextAlign::Center);
  });
}
BENCHMARK(BM_WrapLongLabel)->Apply(LabelLengthsUpTo<32768>);

// The line breaks alone, by the font's advances: what the drawing adds is one picture of the
// whole paragraph, whose memory grows with its lines.
void BM_BreakLongLabelIntoLines(benchmark::State& state) {
  const LabelAndFont label(state);
  if (!label.font) return state.SkipWithError("no font (fonts-noto-cjk)");
  TTF_Font* font = label.font;
  for (auto _ : state) {
    const auto lines = tempo::WrapLines(label.text, 1000, [font](char32_t c) {
      int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
      TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance);
      return advance;
    });
    benchmark::DoNotOptimize(lines.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BreakLongLabelIntoLines)->Apply(LabelLengthsUpTo<32768>);

void BM_WrapLongLabelBySdlTtf(benchmark::State& state) {
  WrapLongLabel(state, [](TTF_Font* font, const std::string& text) {
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 1000);
  });
}
BENCHMARK(BM_WrapLongLabelBySdlTtf)->Apply(LabelLengthsUpTo<4096>);

}  // namespace
