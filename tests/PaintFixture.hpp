#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/OffscreenCanvas.hpp"

namespace paint_fixture {

// A directory of its own for every test, removed afterwards; ctest runs tests side by side.
inline std::filesystem::path FreshDir(const std::string& purpose) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  auto dir = std::filesystem::temp_directory_path() /
             ("tempo-" + purpose + "-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A PNG of width x height pixels whose left half is `left` and right half is `right`.
inline void WriteSplitPng(const std::filesystem::path& file, int width, int height,
                          tempo::Rgba8 left, tempo::Rgba8 right) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  ASSERT_TRUE(surface) << SDL_GetError();
  const SDL_Rect halves[] = {{0, 0, width / 2, height}, {width / 2, 0, width - width / 2, height}};
  const tempo::Rgba8 colors[] = {left, right};
  for (int i = 0; i < 2; ++i) {
    const Uint32 value =
        SDL_MapRGBA(surface->format, colors[i].r, colors[i].g, colors[i].b, colors[i].a);
    SDL_FillRect(surface.get(), &halves[i], value);
  }
  ASSERT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << IMG_GetError();
}

}  // namespace paint_fixture
