/*
 * Makes the surface first and then a software renderer over its pixels; if either step fails the
 * renderer stays null, which is what Ok() tests, and the error text is kept.
 */
#include "platform/sdl/render/HeadlessSurface.h"

namespace lexora {

HeadlessSurface::HeadlessSurface(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("[HeadlessSurface] Cannot make an off-screen frame: ") + SDL_GetError();
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

HeadlessSurface::~HeadlessSurface() {
    // The renderer draws into the surface, so it goes first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

uint32_t HeadlessSurface::Pixel(int x, int y) const {
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    // The pitch is in bytes and can exceed 4 * w, so the row is found bytewise.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace lexora
