#pragma once

// The word categories the game ships: their names in the three languages (as the quick-start
// reels show them) and the word file each one reads, plus the Tutorial's word file.

#include <array>
#include <string>
#include <string_view>

#include "content/Language.h"

namespace lexora {

struct CategoryText {
    std::string_view categoryName_ENG;
    std::string_view categoryName_KOR;
    std::string_view categoryName_JPN;
    // File stem under assets/words/<language folder>/, without ".txt".
    std::string_view wordsFile;
};

inline constexpr size_t kCategoryCount = 11;
inline constexpr std::string_view kTutorialWordsFile = "tutorial";

// In the order of the category list and the reels.
const std::array<CategoryText, kCategoryCount>& Categories();

// "eng", "kor" or "jpn".
std::string_view LanguageFolder(Language language);

// Path of a word file relative to the assets folder, e.g. "words/kor/animal.txt".
std::string WordFilePath(Language language, std::string_view wordsFile);

// Key of the Tutorial's word list in the game language.
std::string_view TutorialCategoryKey(Language language);

// The category's name in the game language.
std::string_view CategoryName(const CategoryText& category, Language language);

}  // namespace lexora
