#include "content/FillerAlphabet.h"

#include <gtest/gtest.h>

#include <climits>

#include "content/Utf8.h"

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
        EXPECT_EQ(Utf8Length(alphabet), c.letters);
        EXPECT_EQ(alphabet.rfind(c.first, 0), 0u);
        // Every letter is one board character.
        EXPECT_EQ(FillerAlphabetUtf16(c.index).size(), c.letters);
    }
}

}  // namespace
}  // namespace lexora
