/*
 * Checks for each language that the filler alphabet has the expected number of letters, starts
 * with the expected one and holds only letters that fit a 16-bit board character.
 */
#include "content/FillerAlphabet.h"

#include <gtest/gtest.h>

#include "platform/engine/core/Utf8.h"

namespace lexora {
namespace {

TEST(FillerAlphabetTest, EachLanguageHasItsAlphabet) {
    const struct {
        Language language;
        size_t letters;
        const char* first;
    } cases[] = {{Language::English, 26, "a"},
                 {Language::Korean, 512, "고"},
                 {Language::Japanese, 142, "あ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(IndexOf(c.language));
        const std::string& alphabet = FillerAlphabet(c.language);
        // Length is compared in letters and not in bytes, since a Korean or Japanese letter takes
        // three bytes in UTF-8.
        EXPECT_EQ(Utf8::Length(alphabet), c.letters);
        EXPECT_EQ(alphabet.rfind(c.first, 0), 0u);
        // Every letter is one board character: nothing beyond the 16-bit range.
        const std::u32string letters = Utf8::Decode(alphabet).value_or(U"");
        for (char32_t letter : letters) EXPECT_LT(letter, 0x10000u);
    }
}

}  // namespace
}  // namespace lexora
