// tempo_contentgen OUTPUT_DIR: draws the game's pictures and synthesises its sounds into
// OUTPUT_DIR/pictures and OUTPUT_DIR/sounds, and lists them in OUTPUT_DIR/manifest.json.
// The output depends on nothing but this program and the font files: no clock, no random seed.

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Manifest.hpp"
#include "Sounds.hpp"
#include "Studio.hpp"

namespace {

bool DrawPictures(const std::filesystem::path& out, contentgen::Manifest& manifest) {
  contentgen::Studio studio(out, manifest);
  contentgen::DrawTitlePictures(studio);
  contentgen::DrawIntroComic(studio);
  contentgen::DrawStoryComic(studio);
  contentgen::DrawAlternateComic(studio);
  contentgen::DrawPlayPictures(studio);
  contentgen::DrawMenuPictures(studio);
  contentgen::DrawManualPictures(studio);
  contentgen::DrawLanguagePictures(studio);
  return studio.Finish();
}

std::uintmax_t FolderBytes(const std::filesystem::path& dir) {
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) total += entry.file_size();
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const auto start = std::chrono::steady_clock::now();
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "contentgen: %s\n", TTF_GetError());
    return 1;
  }
  contentgen::Manifest manifest;
  bool ok = DrawPictures(out, manifest);
  TTF_Quit();
  ok = contentgen::MakeSounds(out, manifest) && ok;
  ok = manifest.Save(out / "manifest.json") && ok;
  SDL_Quit();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("contentgen: %zu pictures, %zu sounds, %.1f MB in %.2f s\n",
              manifest.pictures().size(), manifest.sounds().size(), FolderBytes(out) / 1e6,
              seconds);
  return ok ? 0 : 1;
}
