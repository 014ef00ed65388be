/*
 * Draws small element trees into an off-screen surface and checks the result in two ways. Some
 * tests read back single pixels in world coordinates, y up, to check order, alpha, clipping,
 * slicing and rotation. Others count how often sprites or text were rasterised in the last frame,
 * which shows whether cached textures were reused. A change to an element shows up only after
 * Frame, which ticks the engine and then renders. Two tests also drive a TextRasterizer directly,
 * and the last one checks the scale steps behind sprite reuse.
 */
#include "platform/sdl/render/SceneRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/sdl/render/SpriteCache.h"

namespace lexora {
namespace {

// Allows 2 levels per channel for rounding in blending and colour conversion, so 63 or 65 passes
// for 64.
MATCHER_P3(IsRgb, r, g, b, "") {
    return std::abs(arg.r - r) <= 2 && std::abs(arg.g - g) <= 2 && std::abs(arg.b - b) <= 2;
}

using SceneRendererTest = RenderFixture;

// Without a sprite the image is a plain filled rectangle. The returned reference lets callers turn
// it into a sprite or sliced image.
Image& Solid(Element& e, Color c) {
    Image& image = e.AddComponent<Image>();
    image.color = c;
    return image;
}

TEST_F(SceneRendererTest, LaterSiblingsDrawOverEarlierOnesAndInactiveOnesNotAtAll) {
    Solid(Place("red", {0, 0, 200, 200}), {1, 0, 0});
    Solid(Place("green", {100, 0, 200, 200}), {0, 1, 0});
    Element& hidden = Place("hidden", {0, 0, 400, 300});
    Solid(hidden, {0, 0, 1});
    // This child is active itself and covers the whole frame in white, so it would show at all
    // three points if only its own flag were checked.
    Solid(Place("child of hidden", {0, 0, 400, 300}, &hidden), {1, 1, 1});
    hidden.SetActive(false);
    Frame();
    EXPECT_THAT(At(50, 50), IsRgb(255, 0, 0));
    EXPECT_THAT(At(150, 50), IsRgb(0, 255, 0));
    EXPECT_THAT(At(350, 250), IsRgb(0, 0, 0));
}

TEST_F(SceneRendererTest, GroupAlphaMultipliesDownTheTree) {
    Element& outer = Place("outer", {0, 0, 400, 300});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    Element& inner = Place("inner", {0, 0, 200, 300}, &outer);
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Solid(Place("white in both", {0, 0, 100, 100}, &inner), {1, 1, 1});
    Solid(Place("white in outer", {300, 0, 100, 100}, &outer), {1, 1, 1});
    Frame();
    // Over black, 0.5 * 0.5 * 255 is about 64 inside both groups, and 0.5 * 255 about 128 inside
    // the outer one alone.
    EXPECT_THAT(At(50, 50), IsRgb(64, 64, 64));
    EXPECT_THAT(At(350, 50), IsRgb(128, 128, 128));
}

TEST_F(SceneRendererTest, ARectMaskClipsItsChildrenButNotItsSiblings) {
    Element& mask = Place("mask", {100, 100, 100, 100});
    mask.AddComponent<RectMask>();
    // Placed relative to the mask, so it spans 0 to 300 in world pixels on both axes, while the
    // mask lets through only 100 to 200. The two black points below lie inside the child but left
    // of and above the mask.
    Solid(Place("child", {-100, -100, 300, 300}, &mask), {1, 1, 0});
    Solid(Place("sibling", {300, 0, 100, 100}), {0, 1, 1});
    Frame();
    EXPECT_THAT(At(150, 150), IsRgb(255, 255, 0));
    EXPECT_THAT(At(50, 150), IsRgb(0, 0, 0));
    EXPECT_THAT(At(150, 250), IsRgb(0, 0, 0));
    EXPECT_THAT(At(350, 50), IsRgb(0, 255, 255));
}

TEST_F(SceneRendererTest, NineSliceKeepsBordersAndFillsTheCentreOnlyWhenAsked) {
    // The panel sprite: white, rounded corners, 20-pixel borders.
    for (bool fill : {true, false}) {
        Element& e = Place("panel", {50, 50, 300, 200});
        Image& image = Solid(e, {1, 0.5f, 0});
        image.sprite = "panel";
        image.type = Image::Type::Sliced;
        image.fillCenter = fill;
        Frame();
        EXPECT_THAT(At(60, 150), IsRgb(255, 128, 0)) << "left edge, fill " << fill;
        EXPECT_THAT(At(200, 240), IsRgb(255, 128, 0)) << "top edge, fill " << fill;
        EXPECT_THAT(At(51, 51), IsRgb(0, 0, 0)) << "rounded corner, fill " << fill;
        if (fill)
            EXPECT_THAT(At(200, 150), IsRgb(255, 128, 0));
        else
            EXPECT_THAT(At(200, 150), IsRgb(0, 0, 0));
        // The panel has to go before the next pass, or the filled one would still be drawn and
        // colour the centre that must stay empty.
        engine.DestroyImmediate(e);
    }
}

TEST_F(SceneRendererTest, ARotatedSlicedBarLiesAlongItsAngle) {
    Element& bar = engine.CreateElement("bar");
    bar.SetAnchors({0, 0}, {0, 0});
    bar.SetAnchoredPosition({200, 150});
    bar.SetSizeDelta({300, 60});
    bar.SetRotation(45);
    Image& image = Solid(bar, {0, 0.5f, 1});
    image.sprite = "highlight";
    image.type = Image::Type::Sliced;
    Frame();
    EXPECT_THAT(At(200, 150), IsRgb(0, 128, 255));
    // 90 right and 90 up is about 127 pixels along the bar, inside its half length of 150. The
    // point 130 to the right is about 92 pixels off the bar's axis, well past its half thickness
    // of 30.
    EXPECT_THAT(At(200 + 90, 150 + 90), IsRgb(0, 128, 255));  // up and to the right
    EXPECT_THAT(At(200 - 90, 150 - 90), IsRgb(0, 128, 255));
    EXPECT_THAT(At(200 + 130, 150), IsRgb(0, 0, 0));  // where it would be unrotated
    EXPECT_THAT(At(200 - 90, 150 + 90), IsRgb(0, 0, 0));

    // Its long edges are smooth: a row crossing the upper edge passes through in-between
    // shades, where a hard edge would jump from black to blue.
    int between = 0, full = 0;
    // At this height the upper edge crosses near x = 179, since 30 pixels of half thickness at 45
    // degrees span about 42 pixels along a row. The scan therefore starts on black and ends with
    // some 15 columns inside the bar.
    for (int x = 165; x < 195; ++x) {
        const int b = At(static_cast<float>(x), 171).b;
        between += b > 25 && b < 230;
        full += b >= 250;
    }
    EXPECT_GE(between, 1);
    EXPECT_GE(full, 10);

    // Standing still or moving by whole pixels redraws nothing; turning does.
    struct Step {
        const char* what;
        std::function<void()> change;
        int rasterizations;
    };
    // The steps build on each other, each starting from the state the one before left. A new
    // colour costs nothing because it is applied when the texture is drawn, not baked into the
    // raster.
    const Step steps[] = {
        {"a steady frame", [] {}, 0},
        {"a move by whole pixels",
         [&] {
             bar.SetAnchoredPosition({190, 160});
         },
         0},
        {"a new colour",
         [&] {
             image.color = {1, 0, 0, 0.5f};
         },
         0},
        {"a new angle", [&] { bar.SetRotation(30); }, 1},
    };
    for (const Step& s : steps) {
        s.change();
        Frame();
        EXPECT_EQ(renderer.LastFrame().spriteRasterizations, s.rasterizations) << s.what;
    }
}

TEST_F(SceneRendererTest, TextIsRasterisedOnceAndOnlyAgainWhenItsLookChanges) {
    Element& e = Place("label", {0, 100, 400, 100});
    Text& label = e.AddComponent<Text>();
    label.text = "숨은 단어 かくれた";
    label.fontSize = 40;
    Frame();
    EXPECT_EQ(renderer.LastFrame().textRasterizations, 1);
    int inked = 0;
    // Samples every second column along one row through the label's middle, 200 in all, and counts
    // the bright ones.
    for (int x = 0; x < 400; x += 2) inked += At(static_cast<float>(x), 150).r > 128;
    EXPECT_GT(inked, 20) << "the glyphs are drawn across the middle of the label";

    struct Step {
        const char* what;
        std::function<void()> change;
        int rasterizations;
    };
    // Order matters here: going back to the earlier text costs nothing only because its raster is
    // still cached from the steps before. Scale and style are part of what a raster depends on, so
    // both need a new one.
    const Step steps[] = {
        {"a steady frame", [] {}, 0},
        {"a colour change",
         [&] {
             label.color = {1, 0, 0, 0.5f};
         },
         0},
        {"a move",
         [&] {
             e.SetAnchoredPosition({10, 90});
         },
         0},
        {"a new text", [&] { label.text = "Lexora"; }, 1},
        {"back to the earlier text", [&] { label.text = "숨은 단어 かくれた"; }, 0},
        {"a larger scale",
         [&] {
             e.SetLocalScale({2, 2, 1});
         },
         1},
        {"bold", [&] { label.fontStyle = FontStyle::Bold; }, 1},
    };
    for (const Step& s : steps) {
        s.change();
        Frame();
        EXPECT_EQ(renderer.LastFrame().textRasterizations, s.rasterizations) << s.what;
    }
}

// Only the inked part of a label's raster is copied: the frame must match the whole raster
// blended in, pixel for pixel, over a background of several colours.
TEST_F(SceneRendererTest, AnUprightLabelLandsExactlyAsItsWholeRaster) {
    const Color below[] = {{0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.7f, 0.3f, 1}, {0.2f, 0.3f, 0.9f, 1}};
    // The bands are 140 wide but 130 apart, so they overlap by 10 and leave no gap. The label,
    // from x 20 to 380, crosses all three.
    for (int i = 0; i < 3; ++i)
        Solid(Place("below", {static_cast<float>(i) * 130, 60, 140, 160}), below[i]);
    Element& e = Place("label", {20, 100, 360, 80});
    Text& label = e.AddComponent<Text>();
    label.text = "Wyjg 숨은 단어";
    label.fontSize = 40;
    label.alignment = TextAnchor::UpperLeft;
    label.color = {0.2f, 0.6f, 0.8f, 0.8f};
    Frame();

    // The same frame without the label, then its whole raster copied where its rect's top-left
    // corner lands (x 20, 300 - 180 pixels from the top).
    HeadlessSurface expected(kWidth, kHeight);
    SceneRenderer without(expected.Renderer(), measurer, Sprites(engine));
    // Copied before the label is cleared, as the layout below still needs it. The first surface
    // already holds the finished frame, and only the second one is drawn to from here on.
    const std::string text = label.text;
    label.text.clear();
    without.Render(engine);
    // An SDL texture belongs to the renderer that created it, so the expected frame needs a
    // rasteriser of its own.
    TextRasterizer whole(expected.Renderer(), measurer);
    const auto layout = measurer.Layout(label.font, 40, label.fontStyle, text, 0, 1);
    const TextTexture* t = whole.Get(label.font, label.fontStyle, 40, *layout, 0);
    ASSERT_NE(t, nullptr);
    // The label's colour in bytes: 0.2, 0.6 and 0.8 times 255 are 51, 153 and 204, and the alpha
    // of 0.8 is 204 again.
    SDL_SetTextureColorMod(t->texture, 51, 153, 204);
    SDL_SetTextureAlphaMod(t->texture, 204);
    const SDL_Rect at{20, 120, t->width, t->height};
    SDL_RenderCopy(expected.Renderer(), t->texture, nullptr, &at);

    int differ = 0;
    // Compares raw pixels without the tolerance of IsRgb, so a shift of one pixel or one level of
    // rounding counts.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differ += surface.Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(differ, 0);
}

// A zoom rasterises a label at a new size every frame: past the budget the oldest textures go at
// once, while the one just drawn stays.
TEST_F(SceneRendererTest, LabelTexturesPastTheBudgetGoOldestFirst) {
    TextRasterizer texts(surface.Renderer(), measurer);
    const std::string text = "WWWWWWWWWWWW";
    auto draw = [&](int pixelSize) {
        const auto layout = measurer.Layout("regular", pixelSize, FontStyle::Normal, text, 0, 1);
        return texts.Get("regular", FontStyle::Normal, pixelSize, *layout, 0);
    };
    int64_t largest = 0;
    for (int size = 150; size < 270; size += 10) {
        const TextTexture* t = draw(size);
        ASSERT_NE(t, nullptr);
        // Four bytes per pixel, the measure in which the rasteriser's total is compared below.
        largest = std::max(largest, int64_t{t->width} * t->height * 4);
        texts.EndFrame();
    }
    // The budget is 16 << 20 bytes, or 16 MiB. One texture may come on top, because the one just
    // drawn is kept even when it goes over.
    EXPECT_LE(texts.Bytes(), (16 << 20) + largest);
    const int64_t before = texts.Rasterizations();
    // The kept size is checked first: drawing 150 again adds a texture and could itself push out
    // an older one.
    draw(260);
    EXPECT_EQ(texts.Rasterizations(), before) << "the last size drawn is kept";
    draw(150);
    EXPECT_EQ(texts.Rasterizations(), before + 1) << "the first size drawn is gone";
}

TEST_F(SceneRendererTest, VectorSpritesAreRasterisedAgainOnlyWhenDrawnMuchLarger) {
    Element& e = Place("dot", {0, 0, 100, 100});
    Solid(e, {1, 1, 1}).sprite = "highlight";
    Frame();
    EXPECT_EQ(renderer.LastFrame().spriteRasterizations, 1);
    // The sprite is 96 pixels wide, so 100 and 110 ask for scales of about 1.04 and 1.15, and both
    // round up to 1.19. At 250 the scale is about 2.6, which needs the 2.83 step.
    e.SetSizeDelta({110, 110});  // within the same raster step
    Frame();
    EXPECT_EQ(renderer.LastFrame().spriteRasterizations, 0);
    e.SetSizeDelta({250, 250});
    Frame();
    EXPECT_EQ(renderer.LastFrame().spriteRasterizations, 1);
}

TEST(SpriteCacheTest, RasterScalesRoundUpToQuarterPowersOfTwo) {
    struct Case {
        float wanted, raster;
    };
    // 1.01 goes up to 2^(1/4), and 1.19, just past that step, to 2^(1/2). Scales below 1 follow
    // the same steps, 0.75 giving 2^(-1/4), and 64 is the upper limit.
    for (const Case& c : {Case{1, 1}, Case{1.01f, 1.189207f}, Case{1.19f, 1.414214f}, Case{2, 2},
                          Case{0.75f, 0.840896f}, Case{1000, 64}}) {
        EXPECT_NEAR(SpriteCache::RasterScale(c.wanted), c.raster, 1e-4) << c.wanted;
        // Up to the limit a raster is never smaller than asked for, so sprites are shrunk when
        // drawn rather than stretched and blurred. The 1e-4 absorbs float rounding.
        EXPECT_GE(SpriteCache::RasterScale(c.wanted), std::min(c.wanted, 64.0f) - 1e-4f);
    }
}

}  // namespace
}  // namespace lexora
