// Sprite rasters. A PNG is loaded once; an SVG is rasterised at the scale it is drawn at (rounded
// up to a quarter step of a power of two, so a sprite that grows smoothly is re-rasterised only
// now and then) and stays sharp on a large window. Each raster is kept as a texture for the GPU
// path and as a surface for drawing turned images in software.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "platform/engine/io/SpriteCatalog.h"

namespace lexora {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;  // ARGB8888, the same pixels
    int width = 0, height = 0;
    int64_t lastUsed = 0;
};

class SpriteCache {
  public:
    SpriteCache(SDL_Renderer* renderer, SpriteCatalog& catalog)
        : renderer(renderer), catalog(catalog) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The raster for a sprite drawn at (scaleX, scaleY) screen pixels per sprite pixel; null when
    // the sprite cannot be loaded.
    const SpriteTexture* Get(const SpriteInfo& sprite, float scaleX, float scaleY);
    SpriteCatalog& Catalog() { return catalog; }

    // The scale an SVG is rasterised at for a wanted scale.
    static float RasterScale(float wanted);
    int64_t Rasterizations() const { return rasterizations; }
    int64_t Bytes() const { return bytes; }  // the kept rasters, surfaces and textures
    // Ends a frame: rasters unused for a few seconds are released, and the least recently used
    // as soon as they hold more than a budget.
    void EndFrame();

    // Told of each raster just before it is freed (what was made from it must go too).
    std::function<void(const SDL_Surface*)> onRelease;

  private:
    SDL_Renderer* renderer;
    SpriteCatalog& catalog;
    std::map<std::tuple<std::string, float, float>, SpriteTexture> cache;
    std::map<std::string, std::string> svgText;
    int64_t frame = 0;
    int64_t rasterizations = 0;
    int64_t bytes = 0;
};

}  // namespace lexora
