// Runs an SDL window through the renderer that SDL_RENDER_DRIVER names, as the game does, and
// then leaks 400 bytes of its own. Under the sanitizer build's leak check with tests/lsan.supp,
// its run must fail on exactly those 400 bytes: the suppressions keep quiet about what the
// system's libraries keep, never about a leak of ours.

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {
char* volatile dropped = nullptr;
}

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "leak probe: no video: %s\n", SDL_GetError());
    return 3;
  }
  SDL_Window* window = SDL_CreateWindow("leak probe", 0, 0, 320, 200, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "leak probe: no renderer: %s\n", SDL_GetError());
    return 3;
  }
  SDL_RendererInfo info;
  // Flushed now: the failed leak check ends the run with an abort.
  if (SDL_GetRendererInfo(renderer, &info) == 0) std::printf("renderer %s\n", info.name);
  std::fflush(stdout);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  dropped = new char[400];
  std::memset(dropped, 1, 400);
  dropped = nullptr;
  return 0;
}
