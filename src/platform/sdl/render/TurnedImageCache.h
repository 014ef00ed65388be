// Turned (rotated or skewed) images for the software renderer. Its triangles sample textures
// without filtering and draw hard, stepped edges; here the image is instead drawn once as it
// appears on screen, with 16 samples per pixel, and kept: a steady frame just copies it, and a bar
// that moves by whole pixels reuses it.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/engine/core/Math.h"

namespace lexora {

// How an element's rect maps onto a sprite: three columns and three rows between four cuts each
// (a plain image repeats its outer cuts), local positions with y up, texture coordinates with v
// down.
struct ImageMapping {
    float xs[4], ys[4];
    float us[4], vs[4];
    bool fillCenter = true;
};

class TurnedImageCache {
  public:
    explicit TurnedImageCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TurnedImageCache();
    TurnedImageCache(const TurnedImageCache&) = delete;
    TurnedImageCache& operator=(const TurnedImageCache&) = delete;

    // Draws `source` (ARGB8888) mapped onto the rect through `localToScreen`, tinted.
    // `sourceKey` names the source raster (sprite and raster scale).
    void Draw(const std::string& sourceKey, const SDL_Surface& source, const ImageMapping& mapping,
              const Affine2& localToScreen, SDL_Color tint);

    int64_t Rasterizations() const { return rasterizations; }
    void EndFrame();

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, width = 0, height = 0;  // offset from the whole-pixel origin
        int64_t lastUsed = 0;
    };
    Entry Build(const SDL_Surface& source, const ImageMapping& mapping, const Affine2& m);

    SDL_Renderer* renderer;
    std::unordered_map<std::string, Entry> cache;
    int64_t frame = 0;
    int64_t rasterizations = 0;
};

}  // namespace lexora
