// Images as they appear on screen, for the software renderer. Its triangles sample textures
// without filtering, draw hard, stepped edges and cost several times a plain copy per pixel; here
// the image is instead drawn once at its on-screen size and turn, with 16 samples per pixel, and
// kept: a steady frame just copies it, and an image that moves by whole pixels reuses it.
// Turned images always come from here; upright ones only once they look the same two frames
// running, so an image that grows or shrinks every frame is not rebuilt every frame.
// A tinted blend is the slowest copy the software renderer has, and most of a panel is one opaque
// colour: that block is filled with the tinted colour instead, which gives the very same pixels.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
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
    // `fillSolidBlocks` off draws every image as one tinted copy (to compare against).
    explicit TurnedImageCache(SDL_Renderer* renderer, bool fillSolidBlocks = true)
        : renderer(renderer), fillSolidBlocks(fillSolidBlocks) {}
    ~TurnedImageCache();
    TurnedImageCache(const TurnedImageCache&) = delete;
    TurnedImageCache& operator=(const TurnedImageCache&) = delete;

    // Draws `source` (ARGB8888) mapped onto the rect through `localToScreen`, tinted. The source
    // raster is known by its address: whoever frees one calls Forget first, so no later raster
    // at the same address finds its images.
    void Draw(const SDL_Surface& source, const ImageMapping& mapping, const Affine2& localToScreen,
              SDL_Color tint);
    // The same once the image has looked the same last frame; false (nothing drawn) before.
    bool DrawIfSteady(const SDL_Surface& source, const ImageMapping& mapping,
                      const Affine2& localToScreen, SDL_Color tint);

    int64_t Rasterizations() const { return rasterizations; }
    // Pixels drawn as plain fills of a solid block since the start.
    int64_t FilledPixels() const { return filledPixels; }
    int64_t Bytes() const { return bytes; }  // the kept images' pixels
    // Lets go of every image made from `source`.
    void Forget(const SDL_Surface* source);
    void EndFrame();

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null while only seen once (or when it cannot be made)
        bool built = false;
        int x = 0, y = 0, width = 0, height = 0;  // offset from the whole-pixel origin
        int64_t lastUsed = 0;
        int64_t firstSeen = 0;
        SDL_Rect solid{0, 0, 0, 0};  // within the image: every pixel is `solidColor`
        uint32_t solidColor = 0;     // ARGB, opaque
    };
    // What an image looks like, quantised: the source raster, the mapping, the turn and the
    // fraction of a pixel. Plain numbers, so a lookup allocates nothing.
    struct Key {
        const SDL_Surface* source = nullptr;
        int32_t values[26] = {};
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    bool Draw(const SDL_Surface& source, const ImageMapping& mapping, const Affine2& localToScreen,
              SDL_Color tint, bool onlyIfSteady);
    Entry Build(const SDL_Surface& source, const ImageMapping& mapping, const Affine2& m);
    void Copy(const Entry& e, int x, int y, SDL_Color tint);

    SDL_Renderer* renderer;
    bool fillSolidBlocks;
    std::unordered_map<Key, Entry, KeyHash> cache;
    int64_t frame = 0;
    int64_t rasterizations = 0;
    int64_t filledPixels = 0;
    int64_t bytes = 0;
};

}  // namespace lexora
