// One word category as authored: its name and word file in each language, and its icon.
#pragma once

#include <optional>
#include <string>

#include "content/Language.h"
#include "platform/engine/core/Archive.h"

namespace lexora {

struct CategoryInfo {
    std::string categoryName_ENG;
    std::string categoryName_KOR;
    std::string categoryName_JPN;
    // Sprite name in the sprite catalog.
    std::string categoryIcon;
    // Word files, relative to the assets folder ("words/eng/animal.txt") or absolute.
    std::string wordsFile_ENG;
    std::string wordsFile_KOR;
    std::string wordsFile_JPN;

    // The name in a language index; an index that is no language is English.
    const std::string& Name(int language) const {
        return InLanguage(language, categoryName_ENG, categoryName_KOR, categoryName_JPN);
    }
    const std::string& WordsFile(int language) const {
        return InLanguage(language, wordsFile_ENG, wordsFile_KOR, wordsFile_JPN);
    }

    void Fields(Archive& ar) {
        Field(ar, "categoryName_ENG", categoryName_ENG);
        Field(ar, "categoryName_KOR", categoryName_KOR);
        Field(ar, "categoryName_JPN", categoryName_JPN);
        Field(ar, "categoryIcon", categoryIcon);
        Field(ar, "wordsFile_ENG", wordsFile_ENG);
        Field(ar, "wordsFile_KOR", wordsFile_KOR);
        Field(ar, "wordsFile_JPN", wordsFile_JPN);
    }

    bool operator==(const CategoryInfo&) const = default;

  private:
    static const std::string& InLanguage(int language, const std::string& eng,
                                         const std::string& kor, const std::string& jpn) {
        const std::optional<Language> l = LanguageFromIndex(language);
        return l == Language::Korean ? kor : l == Language::Japanese ? jpn : eng;
    }
};

}  // namespace lexora
