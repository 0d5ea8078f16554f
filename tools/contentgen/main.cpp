// tempo_contentgen OUTPUT_DIR: draws the game's pictures and synthesises its sounds into
// OUTPUT_DIR/pictures and OUTPUT_DIR/sounds, and lists them in OUTPUT_DIR/manifest.json.
// The output depends on nothing but this program and the font files: no clock, no random seed.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "Manifest.hpp"
#include "Sounds.hpp"
#include "Studio.hpp"

namespace {

// The picture groups are independent, so each is drawn on a thread of its own; their manifest
// entries are joined in this fixed order, whichever finishes first.
bool DrawPictures(const std::filesystem::path& out, contentgen::Manifest& manifest) {
  using Group = void (*)(contentgen::Studio&);
  const Group groups[] = {contentgen::DrawTitlePictures,
                          contentgen::DrawIntroComic,
                          contentgen::DrawStoryComic,
                          contentgen::DrawAlternateComic,
                          contentgen::DrawPlayPictures,
                          contentgen::DrawMenuPictures,
                          contentgen::DrawManualPictures,
                          contentgen::DrawLanguagePictures,
                          contentgen::DrawRigs};
  contentgen::PngWriter writer(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<contentgen::Manifest> parts(std::size(groups));
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < std::size(groups); ++i)
    threads.emplace_back([&, i] {
      contentgen::Studio studio(out, parts[i], writer);
      groups[i](studio);
    });
  for (std::thread& thread : threads) thread.join();
  for (const contentgen::Manifest& part : parts) {
    for (const contentgen::PictureEntry& entry : part.pictures()) manifest.Add(entry);
    for (const contentgen::RigEntry& entry : part.rigs()) manifest.Add(entry);
  }
  return writer.Finish();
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
  contentgen::Manifest manifest, sounds;
  // The sounds need no font and no picture, so they are made alongside the pictures.
  bool soundsOk = false;
  std::thread soundMaker([&] { soundsOk = contentgen::MakeSounds(out, sounds); });
  bool ok = DrawPictures(out, manifest);
  soundMaker.join();
  TTF_Quit();
  for (const contentgen::SoundEntry& entry : sounds.sounds()) manifest.Add(entry);
  ok = soundsOk && manifest.Save(out / "manifest.json") && ok;
  SDL_Quit();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("contentgen: %zu pictures, %zu sounds, %.1f MB in %.2f s\n",
              manifest.pictures().size(), manifest.sounds().size(), FolderBytes(out) / 1e6,
              seconds);
  return ok ? 0 : 1;
}
