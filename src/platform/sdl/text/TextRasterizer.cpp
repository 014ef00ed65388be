#include "platform/sdl/text/TextRasterizer.h"
#include "platform/sdl/render/CacheEviction.h"
#include "platform/sdl/text/CacheKey.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"

namespace lexora {
namespace {
constexpr int64_t kKeepFrames = 180;  // three seconds at 60 frames per second
constexpr int64_t kBudgetBytes = 16 << 20;

// The smallest rect holding every pixel of the block that is not fully clear.
SDL_Rect InkBox(const SDL_Surface& block) {
    int x0 = block.w, y0 = block.h, x1 = -1, y1 = -1;
    for (int y = 0; y < block.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(block.pixels) + y * block.pitch);
        for (int x = 0; x < block.w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

TextRasterizer::~TextRasterizer() {
    for (auto& [key, t] : cache) SDL_DestroyTexture(t.texture);
}

const TextTexture* TextRasterizer::Get(const std::string& font, FontStyle style, int pixelSize,
                                       const LaidOutText& layout, int column) {
    bool any = false;
    for (const TextLine& l : layout.lines) any = any || !l.text.empty();
    if (!any || pixelSize <= 0) return nullptr;
    if (layout.lines.size() == 1) column = 0;  // one line fills its own block

    std::string& key = keyBuffer;  // kept: a label drawn every frame finds its texture unallocated
    key.assign(font);
    CacheKey::Append(key, static_cast<int>(style));
    CacheKey::Append(key, pixelSize);
    CacheKey::Append(key, column);
    CacheKey::Append(key, layout.lineSpacing);
    for (const TextLine& l : layout.lines) {
        key += '\x1e';
        key += l.text;
    }
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }

    TTF_Font* face = measurer.Fonts().Open(font, style, pixelSize);
    if (!face) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> rows;
    int width = 1;
    for (const TextLine& l : layout.lines) {
        SDL_Surface* s =
            l.text.empty() ? nullptr : TTF_RenderUTF8_Blended(face, l.text.c_str(), white);
        if (s) width = std::max(width, s->w);
        rows.push_back(s);
    }
    const float advance = static_cast<float>(TTF_FontLineSkip(face)) * layout.lineSpacing;
    const int height =
        std::max(1, static_cast<int>(std::ceil(advance * static_cast<float>(rows.size() - 1))) +
                        TTF_FontLineSkip(face));
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    TextTexture made;
    if (block) {
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i]) continue;
            SDL_SetSurfaceBlendMode(rows[i], SDL_BLENDMODE_NONE);
            SDL_Rect at{(width - rows[i]->w) * column / 2,
                        static_cast<int>(std::lround(advance * static_cast<float>(i))), rows[i]->w,
                        rows[i]->h};
            SDL_BlitSurface(rows[i], nullptr, block, &at);
        }
        made.ink = InkBox(*block);
        made.texture = SDL_CreateTextureFromSurface(renderer, block);
        SDL_FreeSurface(block);
    }
    for (SDL_Surface* s : rows) SDL_FreeSurface(s);
    if (!made.texture) {
        Log::Error(std::string("[TextRasterizer] Cannot make a text texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    made.width = width;
    made.height = height;
    made.pixelSize = pixelSize;
    made.lastUsed = frame;
    ++rasterizations;
    bytes += int64_t{width} * height * 4;
    return &cache.emplace(key, made).first->second;
}

void TextRasterizer::EndFrame() {
    auto release = [this](TextTexture& e) {
        SDL_DestroyTexture(e.texture);
        bytes -= int64_t{e.width} * e.height * 4;
        return true;
    };
    EvictOverBudget(cache, frame, bytes, kBudgetBytes, release);
    EvictUnused(cache, ++frame, kKeepFrames, release);
}

}  // namespace lexora
