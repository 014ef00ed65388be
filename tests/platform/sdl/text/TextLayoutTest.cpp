/*
 * Checks text from line breaking up to real fonts. Line breaking runs with a made-up width
 * function, so the expected lines can be worked out by hand. The measurer tests then use the fonts
 * of the default catalog, directly and through a label that fits itself to its text. The catalog
 * tests feed in broken JSON and broken font files and compare the error texts, then check the
 * faces the game uses. The measurer and catalog tests that load the default catalog need its font
 * files installed.
 */
#include "platform/engine/core/Utf8.h"
#include "platform/engine/ui/TextLayout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdl/text/FontCatalog.h"
#include "platform/sdl/text/SdlTextMeasurer.h"

namespace lexora {
namespace {

// One unit per ASCII letter or space, two per wide (Korean, Japanese) character.
float FixedWidth(std::string_view s) {
    float w = 0;
    // The loop has no step of its own: Next moves `at` past the character it returns. "Go 가" gives
    // 1 + 1 + 1 + 2 = 5.
    for (size_t at = 0; at < s.size();) w += Utf8::Next(s, at) < 0x80 ? 1 : 2;
    return w;
}

// Drops the measured widths, so that a case can be compared as plain strings; the widths have a
// test of their own below.
std::vector<std::string> Lines(std::string_view text, float wrap) {
    std::vector<std::string> out;
    for (const TextLine& l : TextLayout::BreakLines(text, wrap, FixedWidth)) out.push_back(l.text);
    return out;
}

struct BreakCase {
    const char* what;
    const char* text;
    // In the units of FixedWidth; 0 turns wrapping off, though line feeds still break.
    float wrap;
    std::vector<std::string> lines;
};

class BreakLinesTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLinesTest, BreaksWhereTheLanguageAllows) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(Lines(c.text, c.wrap), c.lines) << c.what;
}

// Two rows worth tracing: "ことば" fills 6 units, but the full stop would then start the next line,
// so ば moves down with it and the lines are "こと" (4), "ば。で" (6) and "す" (2). "Go 가자" at 5 fits "Go
// 가" exactly, as 1 + 1 + 1 + 2, and breaks between the two Korean characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLinesTest,
    ::testing::Values(
        BreakCase{"no wrap keeps one line", "find the hidden words", 0, {"find the hidden words"}},
        BreakCase{"line feeds always break", "one\ntwo\n\nfour", 0, {"one", "two", "", "four"}},
        BreakCase{"English breaks between words",
                  "find the hidden words",
                  10,
                  {"find the", "hidden", "words"}},
        BreakCase{"a word that fits exactly stays", "abcde fghij", 5, {"abcde", "fghij"}},
        BreakCase{"a word wider than the line breaks between letters",
                  "abcdefghij xy",
                  4,
                  {"abcd", "efgh", "ij", "xy"}},
        BreakCase{"Korean breaks between characters", "숨은단어찾기", 6, {"숨은단", "어찾기"}},
        BreakCase{"Korean also breaks at spaces", "숨은 단어", 6, {"숨은", "단어"}},
        BreakCase{
            "Japanese breaks between characters", "かくれたことば", 8, {"かくれた", "ことば"}},
        BreakCase{"closing punctuation does not start a line",
                  "ことば。です",
                  6,
                  {"こと", "ば。で", "す"}},
        BreakCase{"mixed text breaks at both kinds of places", "Go 가자", 5, {"Go 가", "자"}},
        BreakCase{
            "wrapping and line feeds together", "ab cd\nef gh", 3, {"ab", "cd", "ef", "gh"}}));

// With its three spaces the first line would measure 5, more than the wrap of 3; the spaces at the
// break must count for neither line, which leaves 2 for "ab" and 2 for "cd".
TEST(BreakLinesTest, LineWidthsAreMeasuredWithoutTrailingSpaces) {
    const auto lines = TextLayout::BreakLines("ab   cd", 3, FixedWidth);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 2);
    EXPECT_EQ(lines[1].width, 2);
}

// The real fonts, through the measurer the app installs.
class MeasurerTest : public ::testing::Test {
  protected:
    // A failed assertion here makes the framework skip the test body, so the tests never measure
    // with an empty catalog.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fonts.Load(FontCatalog::DefaultFile(), &error)) << error;
    }
    // Declared before the measurer, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    FontCatalog fonts;
    SdlTextMeasurer measurer{fonts};
};

TEST_F(MeasurerTest, PreferredSizeFollowsLinesAndWrapping) {
    // The last two arguments are the wrap width, where 0 means no wrapping, and the line spacing
    // factor.
    const Vector2 one = measurer.Measure("regular", 32, FontStyle::Normal, "Lexora", 0, 1);
    const Vector2 two = measurer.Measure("regular", 32, FontStyle::Normal, "Lexora\nLexora", 0, 1);
    const Vector2 bold = measurer.Measure("regular", 32, FontStyle::Bold, "Lexora", 0, 1);
    const Vector2 big = measurer.Measure("regular", 64, FontStyle::Normal, "Lexora", 0, 1);
    EXPECT_GT(one.x, 60);
    // The width is that of the widest line, so repeating the same line changes the height alone.
    EXPECT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    EXPECT_GT(bold.x, one.x);
    // Bold is the bold face, not a thickened regular one, and a bold font is not thickened again.
    EXPECT_EQ(bold, measurer.Measure("bold", 32, FontStyle::Normal, "Lexora", 0, 1));
    EXPECT_EQ(bold, measurer.Measure("bold", 32, FontStyle::Bold, "Lexora", 0, 1));
    // Doubling the font size need not double the width to the pixel, so a difference of up to 4 is
    // accepted.
    EXPECT_NEAR(big.x, 2 * one.x, 4);

    const std::string korean = "숨은 단어를 찾아보세요 숨은 단어를 찾아보세요";
    const Vector2 wide = measurer.Measure("regular", 32, FontStyle::Normal, korean, 0, 1);
    const Vector2 wrapped = measurer.Measure("regular", 32, FontStyle::Normal, korean, 200, 1);
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GE(wrapped.y, 3 * one.y);
    // Shows that the wrap at 200 had something to do: unwrapped, the text is wider than that.
    EXPECT_GT(wide.x, 200);
    // The spacing factor scales a single line too, not just the gaps between lines.
    const Vector2 spaced = measurer.Measure("regular", 32, FontStyle::Normal, "Lexora", 0, 1.5f);
    EXPECT_FLOAT_EQ(spaced.y, 1.5f * one.y);
}

TEST_F(MeasurerTest, ContentSizeFitterTakesTheMeasuredSizeOfItsOwnEngine) {
    Engine engine, other;  // the other engine has no measurer: it estimates
    engine.SetService<TextMeasurer>(&measurer);
    Element* labels[2];
    // Both engines build the same label, and the measurer is a service of the first one alone. Any
    // leak between engines through shared state would give both labels the same size.
    for (Engine* en : {&engine, &other}) {
        Element& e = en->CreateElement("label");
        Text& t = e.AddComponent<Text>();
        t.text = "Lexora かくれた言葉";
        t.font = "japanese";
        t.fontSize = 40;
        e.AddComponent<ContentSizeFitter>();
        // One tick is enough for the fitter to size the label, which is then read through Size().
        en->Tick(0.016f);
        labels[en == &engine ? 0 : 1] = &e;
    }
    const Vector2 expected =
        measurer.Measure("japanese", 40, FontStyle::Normal, "Lexora かくれた言葉", 0, 1);
    EXPECT_EQ(labels[0]->Size(), expected);
    EXPECT_NEAR(expected.y, labels[1]->Size().y, 20) << "the estimate is near";
    EXPECT_NE(labels[1]->Size(), expected) << "but the other engine never used this measurer";
}

TEST(FontCatalogTest, AMissingFileNamesTheFileAndThePackage) {
    FontCatalog fonts;
    std::string error;
    const std::string json = R"({"package": "fonts-noto-cjk", "fonts": {
        "regular": {"file": "/nowhere/NotoSansCJK-Regular.ttc", "face": 1, "bold": "bold"},
        "bold": {"file": "/nowhere/NotoSansCJK-Bold.ttc", "face": 1},
        "japanese": {"file": "/nowhere/NotoSansCJK-Regular.ttc", "face": 0}}})";
    EXPECT_FALSE(fonts.LoadFromString(json, "fonts.json", &error));
    // Three fonts name two distinct files: "regular" and "japanese" share one, so it is listed
    // once. All the missing files come in a single message, so they can be installed in one go.
    EXPECT_EQ(error,
              "[FontCatalog] Missing font file: /nowhere/NotoSansCJK-Regular.ttc (install the "
              "Debian package fonts-noto-cjk); /nowhere/NotoSansCJK-Bold.ttc (install the Debian "
              "package fonts-noto-cjk)");
    // A refused load leaves no fonts behind, not even the ones whose entries were well formed.
    EXPECT_TRUE(fonts.Fonts().empty());

    // A path too long for the file system to look up (found by fuzzing) is missing too, not a
    // thrown error that ends the game.
    const std::string longPath = "/" + std::string(5000, 'a') + ".ttc";
    // The path is 1 + 5000 + 4 = 5005 characters long, while the whole message must stay below
    // 400.
    EXPECT_FALSE(fonts.LoadFromString(
        R"({"fonts": {"regular": {"file": ")" + longPath + R"(", "face": 0}}})", "f.json", &error));
    EXPECT_TRUE(error.starts_with("[FontCatalog] Missing font file: /aaaa")) << error;
    EXPECT_LT(error.size(), 400u) << "the name is shown shortened";
}

TEST(FontCatalogTest, BadCatalogsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Errors in the shape of the JSON start with the source name given as the second argument,
    // followed by the path of the bad value where there is one, such as fonts.regular.face. The
    // inputs are raw strings, so "\n" reaches the parser as an escape and turns into a real line
    // break there; the doubled backslashes in the expected texts stand for one printed backslash.
    for (
        const Case& c : {
            Case{"[1]", "[FontCatalog] f.json: not a JSON object"},
            Case{R"({"fonts": {}})",
                 "[FontCatalog] f.json: fonts: expected an object naming at least one font"},
            Case{R"({"fonts": ["regular"]})", "[FontCatalog] f.json: fonts: expected an object"},
            Case{R"({"fonts": {"regular": "x.ttc"}})",
                 "[FontCatalog] f.json: fonts.regular: expected an object"},
            Case{R"({"fonts": {"regular": {"face": 1}}})",
                 "[FontCatalog] f.json: fonts.regular.file: expected the path of a font file"},
            Case{R"({"fonts": {"regular": {"file": "x.ttc", "bold": "heavy"}}})",
                 "[FontCatalog] f.json: fonts.regular.bold: no font named \"heavy\""},
            Case{R"({"fonts": {"regular": {"file": "x.ttc", "face": "1"}}})",
                 "[FontCatalog] f.json: fonts.regular.face: expected an integer"},
            Case{R"({"fonts": {"regular": {"file": "x.ttc", "bold": 2}}})",
                 "[FontCatalog] f.json: fonts.regular.bold: expected a string"},
            Case{R"({"package": 3, "fonts": {"regular": {"file": "x.ttc"}}})",
                 "[FontCatalog] f.json: package: expected a string"},
            // A font's name is the author's text: escaped in the path, so the message stays
            // one line.
            Case{R"({"fonts": {"a\nb": {"file": 5}}})",
                 "[FontCatalog] f.json: fonts.a\\nb.file: expected a string"},
            // Found by fuzzing: a line break in a name from the file must not forge a log line.
            Case{
                R"({"package": "fonts\n[error] forged", "fonts": {"regular": {"file": "/no\u0007where"}}})",
                "[FontCatalog] Missing font file: /no\\x07where (install the Debian package "
                "fonts\\n[error] forged)"},
        }) {
        FontCatalog fonts;
        std::string error;
        EXPECT_FALSE(fonts.LoadFromString(c.json, "f.json", &error));
        EXPECT_EQ(error, c.error);
    }
}

// A font that is there but cannot be opened stops the load with one message naming the file,
// instead of blank labels later (a negative face crashed the first drawn text).
TEST(FontCatalogTest, AFaceThatCannotBeOpenedStopsTheLoadNamingTheFile) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("lexora-fonts-" + std::to_string(::getpid()));
    // A directory with a font's file name: the path exists, so it is not reported as missing, yet
    // it is not a regular file.
    std::filesystem::create_directories(dir / "folder.ttc");
    const std::string real = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    {
        std::ifstream in(real, std::ios::binary);
        // The first 100000 bytes are copied, which keeps the start of the real font and cuts off
        // the rest.
        std::string head(100000, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // The unnamed stream is closed at the end of this statement, so the file is fully written
        // before a catalog reads it.
        std::ofstream(dir / "truncated.ttc", std::ios::binary) << head;
    }
    // The face is pasted in as bare JSON text, so "-1" arrives as a number and not as a string.
    auto catalog = [](const std::string& file, const std::string& face) {
        return R"({"package": "fonts-noto-cjk", "fonts": {"regular": {"file": ")" + file +
               R"(", "face": )" + face + "}}}";
    };
    // The error is the expected beginning only. Where it stops after "(face 99): ", the reason
    // that follows is left open. The values -1 and 65536 lie just outside the accepted range of 0
    // to 65535, while 99 is in range but not in the file.
    const struct {
        std::string json, error;
    } cases[] = {
        {catalog(real, "-1"),
         "[FontCatalog] f.json: fonts.regular.face: expected a face number from 0 to 65535"},
        {catalog(real, "65536"),
         "[FontCatalog] f.json: fonts.regular.face: expected a face number from 0 to 65535"},
        {catalog(real, "99"), "[FontCatalog] Cannot open the font file " + real + " (face 99): "},
        {catalog((dir / "folder.ttc").string(), "0"),
         "[FontCatalog] Cannot open the font file " + (dir / "folder.ttc").string() +
             " (face 0): not a regular file (from the Debian package fonts-noto-cjk)"},
        {catalog((dir / "truncated.ttc").string(), "1"),
         "[FontCatalog] Cannot open the font file " + (dir / "truncated.ttc").string() +
             " (face 1): "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        FontCatalog fonts;
        std::string error;
        EXPECT_FALSE(fonts.LoadFromString(c.json, "f.json", &error));
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        // A file that fails to open must end with the package to install; a face out of range is a
        // mistake in the catalog, so that message names the range instead.
        EXPECT_TRUE(error.ends_with("(from the Debian package fonts-noto-cjk)") ||
                    error.find("face number") != std::string::npos)
            << error;
        EXPECT_TRUE(fonts.Fonts().empty());
    }
    std::filesystem::remove_all(dir);
}

// The .ttc files are collections holding several faces, so the file name alone does not settle the
// language: face 1 is the Korean one and face 0 the Japanese one, in the same file.
TEST(FontCatalogTest, TheGameFontsUseTheKoreanAndJapaneseFaces) {
    FontCatalog fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(FontCatalog::DefaultFile(), &error)) << error;
    struct Expect {
        const char* name;
        const char* fileEnd;
        int face;
    };
    for (const Expect& x : {Expect{"regular", "NotoSansCJK-Regular.ttc", 1},
                            Expect{"bold", "NotoSansCJK-Bold.ttc", 1},
                            Expect{"japanese", "NotoSansCJK-Regular.ttc", 0},
                            Expect{"japanese_bold", "NotoSansCJK-Bold.ttc", 0}}) {
        const FontFace* f = fonts.Find(x.name);
        ASSERT_NE(f, nullptr) << x.name;
        EXPECT_EQ(f->name, x.name);
        EXPECT_TRUE(f->file.ends_with(x.fileEnd)) << f->file;
        EXPECT_EQ(f->face, x.face) << x.name;
        EXPECT_NE(fonts.Open(x.name, FontStyle::Normal, 24), nullptr) << x.name;
    }
}

// A face reused at another size measures exactly as one opened at that size.
TEST(FontCatalogTest, AFaceAskedForAnotherSizeMeasuresAsIfOpenedAtIt) {
    FontCatalog fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(FontCatalog::DefaultFile(), &error)) << error;
    const std::string text = "Found: 3/12 동물 どうぶつ";
    for (const FontStyle style : {FontStyle::Normal, FontStyle::Bold})
        for (const int size : {24, 40, 24, 13, 64}) {
            TTF_Font* reused = fonts.Open("regular", style, size);
            ASSERT_NE(reused, nullptr);
            int w = 0, h = 0;
            TTF_SizeUTF8(reused, text.c_str(), &w, &h);
            // The bold style of "regular" is served by the separate "bold" entry, so the
            // comparison font has to come from that file.
            const FontFace* f = fonts.Find(style == FontStyle::Bold ? "bold" : "regular");
            TTF_Font* fresh = TTF_OpenFontIndex(f->file.c_str(), size, f->face);
            ASSERT_NE(fresh, nullptr);
            // Hinting can change the measured widths, so the fresh font needs the same setting as
            // the fonts the catalog hands out, or the exact comparison would fail.
            TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
            int freshW = 0, freshH = 0;
            TTF_SizeUTF8(fresh, text.c_str(), &freshW, &freshH);
            EXPECT_EQ(w, freshW) << size;
            EXPECT_EQ(h, freshH) << size;
            EXPECT_EQ(TTF_FontLineSkip(reused), TTF_FontLineSkip(fresh)) << size;
            // The test opened this font itself and has to close it; the reused one came from the
            // catalog and is left alone.
            TTF_CloseFont(fresh);
        }
}

}  // namespace
}  // namespace lexora
