#include "platform/engine/ui/ThemePalette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lexora {
namespace {

struct Swap {
    std::uint32_t from, to;  // 0xRRGGBB
};

// The scene's palette, and what each colour becomes. Backgrounds and panels go dark, ink goes
// light, the accents keep their hue a little deeper (dark) or turn to bright signal colours
// (high contrast) so the button labels on them can reach the goal.
constexpr Swap kDarkImages[] = {
    {0xfffdf8, 0x262a36},
    {0xf6f1e7, 0x181a22},
    {0xf1e9da, 0x2e3240},
    {0xe6e6e6, 0x3a3f4e},
    {0xb1b1b1, 0x5b6172},
    {0x2b2d42, 0x3c4160},
    {0x264653, 0x1e3b46},
    {0x2a9d8f, 0x23867a},
    {0xe76f51, 0xc85a3f},
    {0xe9c46a, 0xc9a550},
    {0xffa3a2, 0xd98584},
    {0x71bb82, 0x5e9e6c},
    {0x6b7c8c, 0x56677a},
    {0x1b1c2a, 0x101118},
    {0x3a3d55, 0x2c2f44},
    {0x111216, 0x08090c},
    // The word list's tints by mode and difficulty, set in code.
    {0xffa2a0, 0xd98584},
    {0x72bc80, 0x5e9e6c},
    {0x8870ff, 0x6f5bd6},
    {0xffd200, 0xd4ad00},
};
constexpr Swap kDarkTexts[] = {
    {0x2b2d42, 0xeceae4}, {0x4a4e69, 0xc9ccda}, {0x8d99ae, 0xa9b3c4}, {0xe76f51, 0xf08a70},
    {0xe9c46a, 0xebcb7a}, {0x2a9d8f, 0x4cc2b3}, {0x264653, 0x9cc7d6},
};
constexpr Swap kContrastImages[] = {
    {0xfffdf8, 0x000000}, {0xf6f1e7, 0x000000}, {0xf1e9da, 0x141414}, {0xe6e6e6, 0x1f1f1f},
    {0xb1b1b1, 0x595959}, {0x2b2d42, 0x1a1a1a}, {0x264653, 0x003a57}, {0x2a9d8f, 0x00e0c6},
    {0xe76f51, 0xffb347}, {0xe9c46a, 0xffe45c}, {0xffa3a2, 0xffb3b2}, {0x71bb82, 0x7cfc9a},
    {0x6b7c8c, 0xb8c7d6}, {0x1b1c2a, 0x000000}, {0x3a3d55, 0x1a1a1a}, {0x111216, 0x000000},
    {0xffa2a0, 0xffb3b2}, {0x72bc80, 0x7cfc9a}, {0x8870ff, 0xb9a8ff}, {0xffd200, 0xffe45c},
    {0x313131, 0x1a1a1a},
};
constexpr Swap kContrastTexts[] = {
    {0x2b2d42, 0xffffff}, {0x4a4e69, 0xffffff}, {0x8d99ae, 0xe0e0e0}, {0xe76f51, 0xffb347},
    {0xe9c46a, 0xffe45c}, {0x2a9d8f, 0x00e0c6}, {0x264653, 0xbfe9ff},
};

int Channel(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

template <size_t N>
Color Lookup(const Swap (&table)[N], Color c) {
    // Two steps either way: the scene's colours come through float and back.
    for (const Swap& s : table) {
        const int r = static_cast<int>(s.from >> 16), g = static_cast<int>((s.from >> 8) & 0xff),
                  b = static_cast<int>(s.from & 0xff);
        if (std::abs(Channel(c.r) - r) <= 2 && std::abs(Channel(c.g) - g) <= 2 &&
            std::abs(Channel(c.b) - b) <= 2)
            return Color(static_cast<float>(s.to >> 16) / 255,
                         static_cast<float>((s.to >> 8) & 0xff) / 255,
                         static_cast<float>(s.to & 0xff) / 255, c.a);
    }
    return c;
}

float Linear(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

ThemePalette ThemePalette::For(Theme theme) {
    return ThemePalette(theme);
}

Color ThemePalette::MapImage(Color c, std::string_view sprite) const {
    switch (theme) {
        case Theme::Light:
            return c;
        case Theme::Dark: {
            // The dimming behind a popup: black, whatever its tint was.
            if (sprite.empty() && c.a < 1 && c.a > 0) return Color(0, 0, 0, c.a);
            return Lookup(kDarkImages, c);
        }
        case Theme::Contrast: {
            Color mapped = Lookup(kContrastImages, c);
            // No colour stays in the middle tones, from which neither black nor white text can
            // reach 7:1: the bars' random colours and any the palette does not know go deep
            // (the bars always: their white letters then stand out from all of them) or light.
            const float l = Luminance(mapped);
            if (l > 0.07f && (l < 0.18f || sprite == "highlight")) {
                const float k = std::pow(0.07f / l, 1 / 2.2f);
                mapped = Color(mapped.r * k, mapped.g * k, mapped.b * k, mapped.a);
            } else if (l >= 0.18f && l < 0.36f) {
                for (int step = 1; step <= 20 && Luminance(mapped) < 0.36f; ++step)
                    mapped =
                        Color(mapped.r + (1 - mapped.r) * 0.1f, mapped.g + (1 - mapped.g) * 0.1f,
                              mapped.b + (1 - mapped.b) * 0.1f, mapped.a);
            }
            // The dimming behind a popup: black, whatever its tint was.
            if (sprite.empty() && mapped.a < 1 && mapped.a > 0) mapped = Color(0, 0, 0, c.a);
            return mapped;
        }
    }
    return c;
}

Color ThemePalette::MapText(Color c) const {
    switch (theme) {
        case Theme::Light:
            return c;
        case Theme::Dark:
            return Lookup(kDarkTexts, c);
        case Theme::Contrast:
            return Lookup(kContrastTexts, c);
    }
    return c;
}

Color ThemePalette::Background() const {
    switch (theme) {
        case Theme::Light:
            return Color(0.10f, 0.12f, 0.16f, 1);
        case Theme::Dark:
            return Color(0.05f, 0.05f, 0.07f, 1);
        case Theme::Contrast:
            return Color(0, 0, 0, 1);
    }
    return Color(0, 0, 0, 1);
}

Color ThemePalette::FocusRing() const {
    switch (theme) {
        case Theme::Light:
            return Color(0.102f, 0.373f, 0.706f,
                         1);  // a deep blue: 3:1 or more on the light panels
        case Theme::Dark:
            return Color(0.541f, 0.706f, 0.973f, 1);
        case Theme::Contrast:
            return Color(1, 1, 0, 1);
    }
    return Color::White();
}

float ThemePalette::Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ThemePalette::Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ThemePalette::Over(Color top, Color below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return Color(top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
                 top.b * a + below.b * (1 - a), 1);
}

Color ThemePalette::WithContrast(Color text, Color backdrop, float goal) {
    backdrop.a = 1;
    // A little above the goal: the glyphs' soft edges and rounding in the frame eat a little.
    const float want = goal * 1.04f;
    if (Contrast(Over(text, backdrop), backdrop) >= want) return text;
    // Towards whichever end can stand out more from this backdrop.
    const bool lighter = Contrast(Color::White(), backdrop) >= Contrast(Color(0, 0, 0), backdrop);
    const Color end = lighter ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1);
    Color best = text;
    for (int step = 1; step <= 20; ++step) {
        const float t = static_cast<float>(step) / 20;
        best = Color(text.r + (end.r - text.r) * t, text.g + (end.g - text.g) * t,
                     text.b + (end.b - text.b) * t, text.a + (1 - text.a) * t);
        if (Contrast(Over(best, backdrop), backdrop) >= want) break;
    }
    return best;
}

}  // namespace lexora
