// An off-screen frame: a surface in memory and the software renderer that draws into it. Needs no
// display; the headless app, the tests and the benchmarks draw here.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace lexora {

class HeadlessSurface {
  public:
    HeadlessSurface(int width, int height);
    ~HeadlessSurface();
    HeadlessSurface(const HeadlessSurface&) = delete;
    HeadlessSurface& operator=(const HeadlessSurface&) = delete;

    bool Ok() const { return renderer != nullptr; }
    const std::string& Error() const { return error; }
    SDL_Renderer* Renderer() const { return renderer; }
    SDL_Surface* Surface() const { return surface; }
    int Width() const { return surface ? surface->w : 0; }
    int Height() const { return surface ? surface->h : 0; }
    // The pixel at (x, y) from the top-left, as 0xAARRGGBB; 0 outside.
    uint32_t Pixel(int x, int y) const;

  private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string error;
};

}  // namespace lexora
