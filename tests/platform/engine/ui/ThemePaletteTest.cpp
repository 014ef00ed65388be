#include "platform/engine/ui/ThemePalette.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexora {
namespace {

Color Hex(unsigned rgb, float a = 1) {
    return Color(static_cast<float>(rgb >> 16) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
                 static_cast<float>(rgb & 0xff) / 255, a);
}

TEST(ThemePaletteTest, ContrastIsTheUsualRatioOfRelativeLuminances) {
    EXPECT_NEAR(ThemePalette::Contrast(Color(0, 0, 0), Color::White()), 21, 1e-3);
    EXPECT_NEAR(ThemePalette::Contrast(Hex(0x777777), Color::White()), 4.48, 0.01);
    EXPECT_NEAR(ThemePalette::Contrast(Hex(0xe76f51), Color::White()), 3.09, 0.01);
    EXPECT_FLOAT_EQ(ThemePalette::Contrast(Hex(0x2b2d42), Hex(0xfffdf8)),
                    ThemePalette::Contrast(Hex(0xfffdf8), Hex(0x2b2d42)));
    // Half a white over black is a mid grey.
    const Color half = ThemePalette::Over(Color(1, 1, 1, 0.5f), Color(0, 0, 0));
    EXPECT_FLOAT_EQ(half.r, 0.5f);
}

TEST(ThemePaletteTest, ATextIsMovedOnlyAsFarAsItsBackdropNeedsToReachTheGoal) {
    // Backdrops from white to black, the accents and the hardest of all, a mid grey.
    const std::vector<Color> backdrops = {Color::White(), Hex(0xfffdf8), Hex(0xe9c46a),
                                          Hex(0xe76f51),  Hex(0x2a9d8f), Hex(0x767676),
                                          Hex(0x264653),  Color(0, 0, 0)};
    for (float goal : {4.5f, 7.0f})
        for (const Color& back : backdrops)
            for (const Color& text :
                 {Color::White(), Hex(0x2b2d42), Hex(0xe9c46a), Color(1, 1, 1, 0.5f)}) {
                const Color shown = ThemePalette::WithContrast(text, back, goal);
                const float ratio = ThemePalette::Contrast(ThemePalette::Over(shown, back), back);
                // 7:1 is out of reach of a mid grey even for black or white: the best is kept.
                const float reachable = std::max(ThemePalette::Contrast(Color::White(), back),
                                                 ThemePalette::Contrast(Color(0, 0, 0), back));
                EXPECT_GE(ratio, std::min(goal, reachable) - 1e-3f)
                    << "goal " << goal << " backdrop " << back.r << "," << back.g << "," << back.b;
            }
    // Already enough: left alone.
    EXPECT_EQ(ThemePalette::WithContrast(Hex(0x2b2d42), Hex(0xfffdf8), 4.5f), Hex(0x2b2d42));
}

TEST(ThemePaletteTest, LightIsTheSceneAsAuthoredDarkAndContrastRemapItsPalette) {
    const ThemePalette light = ThemePalette::For(Theme::Light);
    const ThemePalette dark = ThemePalette::For(Theme::Dark);
    const ThemePalette contrast = ThemePalette::For(Theme::Contrast);
    for (unsigned c : {0xfffdf8u, 0x2b2d42u, 0xe76f51u, 0x123456u}) {
        EXPECT_EQ(light.MapImage(Hex(c), "panel"), Hex(c));
        EXPECT_EQ(light.MapText(Hex(c)), Hex(c));
    }
    // Panels go dark, ink goes light, and each keeps its alpha.
    EXPECT_LT(ThemePalette::Luminance(dark.MapImage(Hex(0xfffdf8, 0.75f), "panel")), 0.05f);
    EXPECT_FLOAT_EQ(dark.MapImage(Hex(0xfffdf8, 0.75f), "panel").a, 0.75f);
    EXPECT_GT(ThemePalette::Luminance(dark.MapText(Hex(0x2b2d42))), 0.7f);
    EXPECT_EQ(contrast.MapText(Hex(0x2b2d42)), Color::White());
    EXPECT_EQ(contrast.MapImage(Hex(0xfffdf8), "grid_board"), Color(0, 0, 0));
    // A colour of no palette (a picture's own) is kept.
    EXPECT_EQ(dark.MapImage(Hex(0x123456), "flag_eng"), Hex(0x123456));
    // High contrast keeps the bars deep enough for white letters at 7:1.
    for (unsigned bar : {0xffff00u, 0x00ffffu, 0xffffffu, 0x808080u})
        EXPECT_GE(ThemePalette::Contrast(Color::White(), contrast.MapImage(Hex(bar), "highlight")),
                  7.0f);
    EXPECT_FLOAT_EQ(contrast.TextContrastGoal(), 7.0f);
    EXPECT_FLOAT_EQ(dark.TextContrastGoal(), 4.5f);
}

}  // namespace
}  // namespace lexora
