// Label textures, rasterised at the pixel size they are drawn at and kept by what they look like
// (font, style, size in pixels, lines, alignment). Colour is not part of it: the texture is white
// and tinted when drawn, so a colour fade rasterises nothing. Textures not drawn for a while are
// released.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/text/SdlTextMeasurer.h"

namespace lexora {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    // The box around the pixels with any ink: a copy need not touch the clear rest, which a
    // blend leaves exactly as it was anyway.
    SDL_Rect ink{0, 0, 0, 0};
    int pixelSize = 0;  // the font size it was rasterised at
    int64_t lastUsed = 0;
};

class TextRasterizer {
  public:
    TextRasterizer(SDL_Renderer* renderer, SdlTextMeasurer& measurer)
        : renderer(renderer), measurer(measurer) {}
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The texture of `layout` at `pixelSize`, lines aligned by `column` (0 left, 1 centre,
    // 2 right); null for text with nothing to draw.
    const TextTexture* Get(const std::string& font, FontStyle style, int pixelSize,
                           const LaidOutText& layout, int column);

    // Textures made since the start.
    int64_t Rasterizations() const { return rasterizations; }
    size_t CachedCount() const { return cache.size(); }
    int64_t Bytes() const { return bytes; }  // the pixels of the kept textures
    // Ends a frame: textures unused for a few seconds are released, and the least recently used
    // as soon as they hold more than a budget.
    void EndFrame();

  private:
    SDL_Renderer* renderer;
    SdlTextMeasurer& measurer;
    std::unordered_map<std::string, TextTexture> cache;
    std::string keyBuffer;
    int64_t frame = 0;
    int64_t rasterizations = 0;
    int64_t bytes = 0;
};

}  // namespace lexora
