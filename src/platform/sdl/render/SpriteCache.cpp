/*
 * Loads sprites on demand and keeps each result, even a failed one, under the sprite's name and
 * its two rounded scales. Get stamps the entry it returns with the current frame, and EndFrame
 * uses those stamps to let rasters go, so EndFrame has to run once per frame. A pointer from Get
 * is good until the entry is released, which can happen at the next EndFrame. The byte count rises
 * in Get and falls in EndFrame, both through BytesOf.
 */
#include "platform/sdl/render/SpriteCache.h"
#include "platform/sdl/render/CacheEviction.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/core/Log.h"

namespace lexora {
namespace {
constexpr int64_t kKeepFrames = 300;
constexpr int64_t kBudgetBytes = 32 << 20;
constexpr float kMaxTextureEdge = 4096;

int64_t BytesOf(const SpriteTexture& t) {
    // A failed entry may have its size set but no texture, and must count as nothing.
    return t.texture ? int64_t{t.width} * t.height * 4 * 2 : 0;  // the surface and the texture
}
}  // namespace

// The renderer must still exist here, since SDL frees a renderer's textures along with it.
// onRelease is not called.
SpriteCache::~SpriteCache() {
    for (auto& [key, t] : cache) {
        SDL_DestroyTexture(t.texture);
        SDL_FreeSurface(t.surface);
    }
}

float SpriteCache::RasterScale(float wanted) {
    wanted = std::clamp(wanted, 1.0f / 64, 64.0f);
    // For 1.5, log2 is 0.585, times 4 is 2.34, rounded up to 3: 2^0.75, about 1.68. The small
    // subtraction keeps float error from pushing a scale already on a step to the next one.
    return std::exp2(std::ceil(std::log2(wanted) * 4 - 1e-4f) / 4);
}

const SpriteTexture* SpriteCache::Get(const SpriteInfo& sprite, float scaleX, float scaleY) {
    // A PNG always uses 1, so all its drawn scales share one entry.
    const float qx = sprite.vector ? RasterScale(scaleX) : 1;
    const float qy = sprite.vector ? RasterScale(scaleY) : 1;
    auto key = std::make_tuple(sprite.name, qx, qy);
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    SDL_Surface* surface = nullptr;
    if (sprite.vector) {
        auto text = svgText.find(sprite.name);
        if (text == svgText.end()) {
            std::ifstream in(sprite.file, std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            text = svgText.emplace(sprite.name, s.str()).first;
        }
        const int w = static_cast<int>(
            std::lround(std::min(kMaxTextureEdge, std::max(1.0f, sprite.size.x * qx))));
        const int h = static_cast<int>(
            std::lround(std::min(kMaxTextureEdge, std::max(1.0f, sprite.size.y * qy))));
        // The stream reads the kept text in place. It is null for empty text, as an unreadable
        // file leaves, and the SVG loader does not close it.
        SDL_RWops* rw =
            SDL_RWFromConstMem(text->second.data(), static_cast<int>(text->second.size()));
        surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
    } else {
        surface = IMG_Load(sprite.file.string().c_str());
    }
    SpriteTexture made;
    if (surface) {
        made.surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
    }
    if (made.surface) {
        made.texture = SDL_CreateTextureFromSurface(renderer, made.surface);
        made.width = made.surface->w;
        made.height = made.surface->h;
    }
    if (made.texture) {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        ++rasterizations;
    } else {
        SDL_FreeSurface(made.surface);
        made.surface = nullptr;
        // Remembered as missing, so a broken file is reported once, not every frame.
        Log::Error("[SpriteCache] Cannot load sprite " + sprite.file.filename().string() + ": " +
                   IMG_GetError());
    }
    made.lastUsed = frame;
    bytes += BytesOf(made);
    auto& slot = cache[key] = made;
    return slot.texture ? &slot : nullptr;
}

void SpriteCache::EndFrame() {
    // An entry without a texture remembers a sprite that failed to load: it stays, so the
    // failure is reported once.
    auto release = [this](SpriteTexture& e) {
        if (!e.texture) return false;
        bytes -= BytesOf(e);
        if (onRelease) onRelease(e.surface);
        SDL_DestroyTexture(e.texture);
        SDL_FreeSurface(e.surface);
        return true;
    };
    // Runs before the frame number advances, while entries drawn in this frame still carry the
    // current number.
    EvictOverBudget(cache, frame, bytes, kBudgetBytes, release);
    EvictUnused(cache, ++frame, kKeepFrames, release);
}

}  // namespace lexora
