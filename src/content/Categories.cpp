#include "content/Categories.h"

namespace lexora {

const std::array<CategoryText, kCategoryCount>& Categories() {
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

std::string_view LanguageFolder(int languageIndex) {
    switch (languageIndex) {
        case 1:
            return "kor";
        case 2:
            return "jpn";
        default:
            return "eng";
    }
}

std::string WordFilePath(int languageIndex, std::string_view wordsFile) {
    std::string path = "words/";
    path += LanguageFolder(languageIndex);
    path += '/';
    path += wordsFile;
    path += ".txt";
    return path;
}

std::string_view TutorialCategoryKey(int languageIndex) {
    switch (languageIndex) {
        case 1:
            return "튜토리얼";
        case 2:
            return "チュートリアル";
        default:
            return "TUTORIAL";
    }
}

std::string_view CategoryName(const CategoryText& category, int languageIndex) {
    switch (languageIndex) {
        case 1:
            return category.categoryName_KOR;
        case 2:
            return category.categoryName_JPN;
        default:
            return category.categoryName_ENG;
    }
}

}  // namespace lexora
