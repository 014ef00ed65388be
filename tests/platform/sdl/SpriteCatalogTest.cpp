/*
 * Checks how sprite sizes and nine-slice borders are read from files. The first test feeds bare
 * SVG text to the static size parser; the next two write a small sprite folder under gtest's temp
 * directory, build a catalog on it and look sprites up by name without extension. The files have
 * to be on disk before the lookup, and each folder is removed at the end. The last test reads the
 * game's own sprite folder instead.
 */
#include "platform/engine/core/Log.h"
#include "platform/engine/io/SpriteCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lexora {
namespace {

TEST(SpriteCatalogTest, SvgSizesComeFromTheRootElement) {
    struct Case {
        const char* svg;
        std::optional<Vector2> size;
    };
    // Absolute width and height win, and a "px" suffix or single quotes are accepted. Percentages
    // give no pixel size, so "100%" falls back to the viewBox, 8 by 4. The stroke-width case
    // guards against matching "width" inside a longer attribute name, which would give 3 instead
    // of 7.
    for (const Case& c : {
             Case{R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48">)",
                  Vector2{96, 48}},
             Case{R"(<?xml version="1.0"?><svg width='20px' height='10px'>)", Vector2{20, 10}},
             Case{R"(<svg viewBox="0 0 64 32">)", Vector2{64, 32}},
             Case{R"(<svg width="100%" height="100%" viewBox="0 0 8 4">)", Vector2{8, 4}},
             Case{R"(<svg stroke-width="3" height="5" width="7">)", Vector2{7, 5}},
             Case{R"(<svg width="10">)", std::nullopt},
             Case{R"(<rect width="10" height="10"/>)", std::nullopt},
         })
        EXPECT_EQ(SpriteCatalog::SvgSize(c.svg), c.size) << c.svg;
}

TEST(SpriteCatalogTest, FindsSvgAndPngSpritesWithTheirBorders) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "lexora-sprites";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bar.svg") << R"(<svg width="96" height="48"></svg>)";
    // Just enough of a PNG to carry its size: signature, chunk length, IHDR, then big-endian width
    // and height. The width bytes 0, 0, 1, 2 make 1 * 256 + 2 = 258, which a reader using one byte
    // or the wrong byte order would miss.
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    1,    2,    0, 0, 0, 3};
    std::ofstream(dir / "dot.png", std::ios::binary).write(reinterpret_cast<const char*>(png), 24);
    std::ofstream(dir / "sprites.json")
        << R"({"bar": {"border": {"left": 10, "right": 12, "top": 4, "bottom": 6}}})";

    SpriteCatalog catalog(dir);
    const SpriteInfo* bar = catalog.Find("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->vector);
    EXPECT_EQ(bar->size, Vector2(96, 48));
    // SpriteBorder is filled in the order left, bottom, right, top, unlike the order in the JSON
    // above.
    EXPECT_EQ(bar->border, (SpriteBorder{10, 6, 12, 4}));
    const SpriteInfo* dot = catalog.Find("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->vector);
    EXPECT_EQ(dot->size, Vector2(258, 3));
    EXPECT_TRUE(dot->border.IsZero());
    EXPECT_EQ(catalog.Find("missing"), nullptr);
    // A name too long for the file system to look up is no sprite either, not a thrown error.
    EXPECT_EQ(catalog.Find(std::string(5000, 'x')), nullptr);
    std::filesystem::remove_all(dir);
}

// A negative border (found by fuzzing) would turn the nine slices inside out.
TEST(SpriteCatalogTest, ABorderThatIsNotAPixelCountCountsAsZeroWithOneWarningEach) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "lexora-sprites-bad";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bar.svg") << R"(<svg width="96" height="48"></svg>)";
    // A note of the author's own beside the border is no fault.
    std::ofstream(dir / "sprites.json")
        << R"({"bar": {"note": "tab", "border": {"left": "24", "right": 12, "top": -1}}})";
    // Capturing starts before the catalog exists, so warnings count whether they come from loading
    // or from the lookup.
    LogCapture log;
    SpriteCatalog catalog(dir);
    const SpriteInfo* bar = catalog.Find("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->border, (SpriteBorder{0, 0, 12, 0}));
    // The string "24" fails as a non-number and -1 fails as a negative, hence two different
    // messages. The absent bottom is zero without a warning, and the valid right border of 12
    // survives its bad neighbours.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "[SpriteCatalog] sprites.json: bar.border.left: expected a number from -1000000 "
                  "to 1000000; using 0",
                  "[SpriteCatalog] sprites.json: bar.border.top: expected a number of pixels from "
                  "0 to 1000000; using 0"}));
    std::filesystem::remove_all(dir);
}

TEST(SpriteCatalogTest, TheGameSpritesAreSlicedAsDrawn) {
    SpriteCatalog sprites(std::filesystem::path(LEXORA_ASSETS_DIR) / "sprites");
    const SpriteInfo* highlight = sprites.Find("highlight");
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->size, Vector2(96, 96));
    EXPECT_EQ(highlight->border, (SpriteBorder{48, 48, 48, 48}));
    for (const char* name : {"panel", "button"}) {
        const SpriteInfo* s = sprites.Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FALSE(s->border.IsZero()) << name;
        // Strictly less, so at least some width is left between the side borders to stretch.
        EXPECT_LT(s->border.left + s->border.right, s->size.x) << name;
    }
}

}  // namespace
}  // namespace lexora
