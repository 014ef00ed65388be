#include "platform/sdl/render/Screenshot.h"

#include <SDL2/SDL_image.h>

namespace lexora {

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot save " + file + ": " + why;
        return false;
    };
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return fail("no frame to read");
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return fail(SDL_GetError());
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    std::string why = ok ? "" : SDL_GetError();
    if (ok) {
        // The frame is opaque; a screenshot with holes in it would look broken in a viewer.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        for (int y = 0; y < h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch);
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(shot, file.c_str()) == 0;
        if (!ok) why = IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok || fail(why);
}

}  // namespace lexora
