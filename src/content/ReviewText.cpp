/*
 * Looks up the texts shown around a finished board by id and language. Texts with "{0}" are
 * returned unfilled, leaving the time to the caller.
 */
#include "content/ReviewText.h"

#include <array>

namespace lexora {
namespace {

using Texts = std::array<std::string_view, 3>;

// Rows follow the order of ReviewTextId, columns that of Language.
constexpr std::array<Texts, static_cast<size_t>(ReviewTextId::Count)> kTexts = {{
    {"Words you missed", "찾지 못한 단어", "見つけられなかった単語"},
    {"Time {0}", "걸린 시간 {0}", "タイム {0}"},
    {"Best {0}", "최고 기록 {0}", "ベスト {0}"},
    {"New best time!", "최고 기록 경신!", "ベストタイム更新！"},
    {"Same again", "같은 설정으로 한 번 더", "同じ設定でもう一度"},
}};

}  // namespace

std::string_view ReviewText(ReviewTextId id, Language language) {
    const auto row = static_cast<size_t>(id);
    // Catches Count and anything beyond it.
    if (row >= kTexts.size()) return {};
    return kTexts[row][static_cast<size_t>(IndexOf(language))];
}

}  // namespace lexora
