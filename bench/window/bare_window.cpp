// The floor the game's window is measured against: a bare SDL2 program that only shows one
// full-window picture at 30 frames per second. Same renderer rule as any SDL program
// (SDL_RENDER_DRIVER picks one), no engine, no content.
//
//   bare_window PICTURE.png FRAMES [WxH]
//
// Prints "first frame MS" (from the start of main to the first frame shown) to standard error.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

const auto kStart = std::chrono::steady_clock::now();

double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bare_window PICTURE.png FRAMES [WxH]\n");
    return 2;
  }
  int width = 1280, height = 720;
  if (argc > 3) std::sscanf(argv[3], "%dx%d", &width, &height);
  const int frames = std::atoi(argv[2]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* picture = renderer ? IMG_LoadTexture(renderer, argv[1]) : nullptr;
  if (!picture) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 frameTicks = frequency / 30;
  for (int frame = 0; frame < frames; ++frame) {
    const Uint64 begin = SDL_GetPerformanceCounter();
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) frame = frames;
    }
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (frame == 0) std::fprintf(stderr, "first frame %.1f\n", MillisecondsSinceStart());
    const Uint64 spent = SDL_GetPerformanceCounter() - begin;
    if (spent < frameTicks) SDL_Delay(static_cast<Uint32>((frameTicks - spent) * 1000 / frequency));
  }
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
