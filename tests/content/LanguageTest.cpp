#include "content/Language.h"

#include <gtest/gtest.h>

#include <climits>

namespace lexora {
namespace {

// The indices are what the "Language" preference stores, so they may never move.
TEST(LanguageTest, StoredIndicesNameTheirLanguageAndNoOtherIndexDoes) {
    const struct {
        int index;
        std::optional<Language> language;
    } cases[] = {{0, Language::English},  {1, Language::Korean},  {2, Language::Japanese},
                 {3, std::nullopt},       {-1, std::nullopt},     {100, std::nullopt},
                 {INT_MIN, std::nullopt}, {INT_MAX, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(LanguageFromIndex(c.index), c.language);
        if (c.language) {
            EXPECT_EQ(IndexOf(*c.language), c.index);
        }
    }
    // The list to walk holds every language once, in index order.
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        EXPECT_EQ(IndexOf(kLanguages[i]), static_cast<int>(i));
    }
}

}  // namespace
}  // namespace lexora
