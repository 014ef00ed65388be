#include "content/FillerAlphabet.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/engine/core/Utf8.h"

namespace lexora {
namespace {

TEST(FillerAlphabetTest, LanguageIndexPicksTheAlphabetAndOthersFallBackToEnglish) {
    const struct {
        int index;
        size_t letters;
        const char* first;
    } cases[] = {{0, 26, "a"}, {1, 512, "고"}, {2, 142, "あ"},
                 {3, 26, "a"}, {-1, 26, "a"},  {INT_MIN, 26, "a"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const std::string& alphabet = FillerAlphabet(c.index);
        EXPECT_EQ(Utf8::Length(alphabet), c.letters);
        EXPECT_EQ(alphabet.rfind(c.first, 0), 0u);
        // Every letter is one board character: nothing beyond the 16-bit range.
        const std::u32string letters = Utf8::Decode(alphabet).value_or(U"");
        for (char32_t letter : letters) EXPECT_LT(letter, 0x10000u);
    }
}

}  // namespace
}  // namespace lexora
