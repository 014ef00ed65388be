/*
 * Reads the renderer's current output into a 32-bit surface, makes it opaque, encodes it as a PNG
 * in a string and hands that to WriteFileAtomically. Each step runs only if the one before it
 * succeeded, and the failing step's reason goes into a single message for the caller.
 */
#include "platform/sdl/render/Screenshot.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

#include "platform/engine/io/AtomicFile.h"

namespace lexora {
namespace {

// The PNG is encoded into memory first and then written with every error checked: the image
// library's own file writer does not notice a full disk.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL counts objects here, not bytes; a smaller number would mean a failed write.
    return count;
}

bool EncodePng(SDL_Surface* shot, std::string& png) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = AppendToString;
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    rw->hidden.unknown.data1 = &png;
    // The 1 hands rw over to SDL_image, which closes it through the lambda above; freeing it here
    // too would be a double free.
    return IMG_SavePNG_RW(shot, rw, 1) == 0;
}

}  // namespace

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot save " + file + ": " + why;
        return false;
    };
    // Read as unsigned char, UTF-8 bytes from 0x80 up are not negative and pass, while a newline
    // (0x0a) is refused.
    if (file.empty() || std::any_of(file.begin(), file.end(), [](unsigned char c) {
            return c < 0x20 || c == 0x7f;
        }))
        return fail("the file name is empty or holds control characters");
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return fail("no frame to read");
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return fail(SDL_GetError());
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    // Copied at once, before a later SDL call can change the message.
    std::string why = ok ? "" : SDL_GetError();
    if (ok) {
        // The frame is opaque; a screenshot with holes in it would look broken in a viewer.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        for (int y = 0; y < h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch);
            // Alpha is the top byte: 0x00336699 becomes 0xFF336699, its colour unchanged.
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        std::string png;
        ok = EncodePng(shot, png);
        if (!ok) why = IMG_GetError();
        if (ok) {
            std::string writeError;
            ok = WriteFileAtomically(file, png, &writeError);
            if (!ok) why = writeError;
        }
    }
    SDL_FreeSurface(shot);
    // fail returns false, so this both fills the error and gives the result; on success the
    // caller's error string stays untouched.
    return ok || fail(why);
}

}  // namespace lexora
