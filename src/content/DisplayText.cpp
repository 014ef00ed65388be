/*
 * Looks up a text of the Display popup by id and language in a constant table. Rows are matched to
 * DisplayTextId by position alone, so both must change together.
 */
#include "content/DisplayText.h"

#include <array>

namespace lexora {
namespace {

// English, Korean, Japanese, as players of each read them in a game's settings.
constexpr std::array<std::array<std::string_view, 3>, static_cast<size_t>(DisplayTextId::Count)>
    kTexts{{
        {"Display", "화면", "表示"},
        {"Text size", "글자 크기", "文字サイズ"},
        {"Normal", "보통", "標準"},
        {"Large", "크게", "大きく"},
        {"Theme", "테마", "テーマ"},
        {"Light", "라이트", "ライト"},
        {"Dark", "다크", "ダーク"},
        {"High contrast", "고대비", "高コントラスト"},
        {"Reduce motion", "동작 줄이기", "動きを減らす"},
        {"Full screen", "전체 화면", "全画面表示"},
        {"Close", "닫기", "閉じる"},
    }};

}  // namespace

std::string_view DisplayText(DisplayTextId id, Language language) {
    // Count itself equals the number of rows, so it falls outside the table and gives an empty
    // text.
    const auto at = static_cast<size_t>(id);
    return at < kTexts.size() ? kTexts[at][static_cast<size_t>(IndexOf(language))]
                              : std::string_view();
}

}  // namespace lexora
