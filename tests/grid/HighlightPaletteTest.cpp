// The authored bar colours as the player sees them: each bar, drawn at its opacity over the board,
// keeps the letters on it readable (contrast of at least 4.5 : 1), and so does the board itself.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/PanelFixture.h"
#include "grid/CharacterGrid.h"

namespace lexora {
namespace {

using nlohmann::json;

// Channels are fractions from 0 to 1, still gamma-encoded as in the hex text; only Luminance makes
// them linear.
struct Rgb {
    double r, g, b;
};

// Skips the first character and reads three pairs of hex digits at offsets 1, 3 and 5, so
// "#FF8000" gives 1, 0.502 and 0. Anything after the seventh character is ignored.
Rgb Parse(const std::string& hex) {
    const auto channel = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0; };
    return {channel(1), channel(3), channel(5)};
}

// Relative luminance by the sRGB formula: each channel is made linear first, then weighted. The
// weights add up to 1, so white gives 1 and black 0.
double Luminance(const Rgb& c) {
    const auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The order of the arguments does not matter, since the lighter colour goes on top. White on black
// gives 1.05 / 0.05 = 21, and two equal colours give 1.
double Contrast(const Rgb& a, const Rgb& b) {
    double x = Luminance(a), y = Luminance(b);
    if (x < y) std::swap(x, y);
    return (x + 0.05) / (y + 0.05);
}

// Returns the first component of that type, or null. The pointer reaches into the element, so the
// parsed JSON must outlive it.
const json* ComponentOf(const json& element, const std::string& type) {
    if (!element.contains("components")) return nullptr;
    for (const json& c : element.at("components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

TEST(HighlightPalette, LettersStayReadableOverEveryBarAndTheBoard) {
    const json root =
        json::parse(test::ReadText(test::Assets() / "scene" / "lexora" / "grid.json"))["root"];
    const json* grid = ComponentOf(root, "CharacterGrid");
    const json* board = ComponentOf(root, "Image");
    ASSERT_TRUE(grid && board);
    EXPECT_EQ(grid->at("highlightType"), "Custom");
    const Rgb under = Parse(board->at("color"));
    const Rgb selected = Parse(grid->at("letterSelectColor"));
    const double alpha = grid->at("highlightAlpha");
    const json& colours = grid->at("customColors");
    ASSERT_GE(colours.size(), 5u) << "enough colours that neighbouring words differ";
    for (const json& c : colours) {
        const Rgb bar = Parse(c);
        // Mixes the encoded channels, not linear light: at opacity 0.5, a channel of 1.0 over 0.2
        // is drawn as 0.6.
        const Rgb drawn{alpha * bar.r + (1 - alpha) * under.r,
                        alpha * bar.g + (1 - alpha) * under.g,
                        alpha * bar.b + (1 - alpha) * under.b};
        EXPECT_GE(Contrast(selected, drawn), 4.5) << c;
    }
    // Letters outside a bar lie on the bare board, so nothing is blended here.
    EXPECT_GE(Contrast(Parse(grid->at("letterColor")), under), 4.5);
}

// The found word floats in its bar's colour over an outline; the outline reads against every bar
// as drawn over the board.
TEST(HighlightPalette, TheFloatingWordsOutlineReadsAgainstEveryBar) {
    const json root =
        json::parse(test::ReadText(test::Assets() / "scene" / "lexora" / "grid.json"))["root"];
    const json* grid = ComponentOf(root, "CharacterGrid");
    const json* board = ComponentOf(root, "Image");
    ASSERT_TRUE(grid && board);
    const Rgb under = Parse(board->at("color"));
    const float alpha = grid->at("highlightAlpha");
    for (const json& c : grid->at("customColors")) {
        const Rgb bar = Parse(c);
        // The outline is chosen from the bar's own colour and opacity, but is measured below
        // against the blended colour.
        const Color edge = CharacterGrid::FloatingOutlineColour({static_cast<float>(bar.r),
                                                                 static_cast<float>(bar.g),
                                                                 static_cast<float>(bar.b), alpha});
        const Rgb drawn{alpha * bar.r + (1 - alpha) * under.r,
                        alpha * bar.g + (1 - alpha) * under.g,
                        alpha * bar.b + (1 - alpha) * under.b};
        EXPECT_GE(Contrast({edge.r, edge.g, edge.b}, drawn), 4.5) << c;
    }
}

}  // namespace
}  // namespace lexora
