#pragma once

// The three languages the game is written in. The game keeps its choice as the integer 0, 1 or 2
// (the "Language" preference, the columns of its text tables); content takes this type instead,
// so an index that means nothing cannot pass for English unnoticed.

#include <array>
#include <optional>

namespace lexora {

enum class Language { English, Korean, Japanese };

// In index order, for walking every language.
inline constexpr std::array<Language, 3> kLanguages = {Language::English, Language::Korean,
                                                       Language::Japanese};

// 0 English, 1 Korean, 2 Japanese; any other index is no language.
constexpr std::optional<Language> LanguageFromIndex(int index) {
    if (index < 0 || index >= static_cast<int>(kLanguages.size())) return std::nullopt;
    return kLanguages[static_cast<size_t>(index)];
}

constexpr int IndexOf(Language language) {
    return static_cast<int>(language);
}

}  // namespace lexora
