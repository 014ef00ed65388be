// A panel drawn from its on-screen raster must look exactly the same whether its solid middle is
// filled or blended with the rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/render/HeadlessSurface.h"
#include "platform/sdl/render/TurnedImageCache.h"

namespace lexora {
namespace {

constexpr int kWidth = 400, kHeight = 300;

// A 64 x 64 card: a soft rim, a darker lip along the bottom and a flat face.
SDL_Surface* Card() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int edge = std::min(std::min(x, 63 - x), std::min(y, 63 - y));
            uint32_t p = 0xFFF4EEE2u;      // the face
            if (y >= 56) p = 0xFF8A7F70u;  // the lip
            if (edge < 3) p = (static_cast<uint32_t>(60 + edge * 60) << 24) | 0x00D0C8B8u;
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = p;
        }
    return s;
}

// A busy background, so a pixel that ignored what was below it would show.
void Background(SDL_Renderer* r) {
    for (int y = 0; y < kHeight; y += 10)
        for (int x = 0; x < kWidth; x += 10) {
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 5),
                                   static_cast<Uint8>((x + y) * 3), 255);
            const SDL_Rect cell{x, y, 10, 10};
            SDL_RenderFillRect(r, &cell);
        }
}

struct Case {
    const char* what;
    SDL_Color tint;
    float x, y;   // where the rect's lower-left corner lands, in screen pixels
    bool filled;  // whether a solid block may be filled
};

TEST(TurnedImageCacheTest, FillingTheSolidMiddleChangesNoPixel) {
    SDL_Surface* card = Card();
    // Nine-sliced onto 300 x 200 with 16-pixel borders.
    const ImageMapping map{
        {0, 16, 284, 300}, {0, 16, 184, 200}, {0, 0.25f, 0.75f, 1}, {1, 0.75f, 0.25f, 0}, true};
    const Case cases[] = {
        {"untinted, on whole pixels", {255, 255, 255, 255}, 50, 250, true},
        {"tinted, on whole pixels", {38, 70, 83, 255}, 50, 250, true},
        {"tinted, between pixels", {231, 111, 81, 255}, 40.25f, 260.5f, true},
        {"tinted and half clear", {107, 124, 140, 128}, 50, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessSurface filled(kWidth, kHeight), blended(kWidth, kHeight);
        ASSERT_TRUE(filled.Ok() && blended.Ok());
        TurnedImageCache withFill(filled.Renderer()), withoutFill(blended.Renderer(), false);
        const Affine2 m{1, 0, 0, -1, c.x, c.y};
        for (HeadlessSurface* s : {&filled, &blended}) Background(s->Renderer());
        withFill.Draw(*card, map, m, c.tint);
        withoutFill.Draw(*card, map, m, c.tint);
        EXPECT_EQ(withFill.FilledPixels() > 0, c.filled);
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (filled.Pixel(x, y) != blended.Pixel(x, y) && differ++ == 0)
                    firstX = x, firstY = y;
        EXPECT_EQ(differ, 0) << "first at " << firstX << ", " << firstY << ": " << std::hex
                             << filled.Pixel(firstX, firstY) << " instead of "
                             << blended.Pixel(firstX, firstY);
    }
    SDL_FreeSurface(card);
}

// A raster the sprite cache frees takes its images along: a new raster that happens to get the
// same address must not be drawn as the old one.
TEST(TurnedImageCacheTest, AForgottenSourceKeepsNoImages) {
    SDL_Surface* card = Card();
    HeadlessSurface frame(kWidth, kHeight);
    ASSERT_TRUE(frame.Ok());
    TurnedImageCache cache(frame.Renderer());
    const ImageMapping map{{0, 0, 64, 64}, {0, 0, 64, 64}, {0, 0, 1, 1}, {1, 1, 0, 0}, true};
    const Affine2 turned = Affine2::Translate({200, 150}) * Affine2::TRS({}, 30, {1, -1});
    cache.Draw(*card, map, turned, {255, 255, 255, 255});
    cache.Draw(*card, map, turned, {255, 255, 255, 255});
    EXPECT_EQ(cache.Rasterizations(), 1);
    EXPECT_GT(cache.Bytes(), 0);
    cache.Forget(card);
    EXPECT_EQ(cache.Bytes(), 0);
    cache.Draw(*card, map, turned, {255, 255, 255, 255});
    EXPECT_EQ(cache.Rasterizations(), 2);
    SDL_FreeSurface(card);
}

}  // namespace
}  // namespace lexora
