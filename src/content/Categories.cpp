/*
 * Keeps the fixed table of word categories and answers, for a given language, its words folder,
 * its Tutorial key and a category's name. WordFilePath builds on LanguageFolder. The language
 * switches leave English to the return after the switch, so a value outside the enum also gets the
 * English answer.
 */
#include "content/Categories.h"

namespace lexora {

const std::array<CategoryText, kCategoryCount>& Categories() {
    // Each row follows the field order of CategoryText: English, Korean, Japanese, then the file
    // stem. A row too many does not compile, but a missing one leaves an empty category at the
    // end.
    static const std::array<CategoryText, kCategoryCount> categories = {{
        {"ANIMAL", "동물", "どうぶつ", "animal"},
        {"BRAND", "브랜드", "ブランド", "brand"},
        {"CELEBRITY", "연예인", "芸能人", "celebrity"},
        {"CHARACTER", "캐릭터", "キャラクタ", "character"},
        {"COOKIE", "과자", "お菓子", "cookie"},
        {"FOOD", "음식", "たべもの", "food"},
        {"IT", "IT", "IT", "it"},
        {"MUSICIAN", "뮤직", "ミュージシャン", "musician"},
        {"NATION", "나라이름", "くに", "nation"},
        {"SCIENCE", "과학", "かがく", "science"},
        {"SPORT", "스포츠", "スポーツ", "sport"},
    }};
    return categories;
}

std::string_view LanguageFolder(Language language) {
    switch (language) {
        case Language::Korean:
            return "kor";
        case Language::Japanese:
            return "jpn";
        case Language::English:
            break;
    }
    return "eng";
}

// Pure text joining with no look at the disk: Japanese and "food" give "words/jpn/food.txt".
std::string WordFilePath(Language language, std::string_view wordsFile) {
    std::string path = "words/";
    path += LanguageFolder(language);
    path += '/';
    path += wordsFile;
    path += ".txt";
    return path;
}

std::string_view TutorialCategoryKey(Language language) {
    switch (language) {
        case Language::Korean:
            return "튜토리얼";
        case Language::Japanese:
            return "チュートリアル";
        case Language::English:
            break;
    }
    return "TUTORIAL";
}

std::string_view CategoryName(const CategoryText& category, Language language) {
    switch (language) {
        case Language::Korean:
            return category.categoryName_KOR;
        case Language::Japanese:
            return category.categoryName_JPN;
        case Language::English:
            break;
    }
    return category.categoryName_ENG;
}

}  // namespace lexora
