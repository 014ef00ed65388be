#include "content/ContentChecker.h"

#include "content/Categories.h"
#include "content/check/AlphabetCheck.h"
#include "content/check/FilterListCheck.h"
#include "content/check/QuizBankCheck.h"
#include "content/check/UITextCheck.h"
#include "content/check/WordFileCheck.h"

namespace lexora {

ContentChecker::ContentChecker(std::filesystem::path assets, std::filesystem::path source)
    : assetsDir(std::move(assets)), sourceRoot(std::move(source)) {}

bool ContentChecker::Run() {
    CheckFilterFile();
    for (int language = 0; language < 3; ++language) {
        for (const CategoryText& category : Categories()) {
            CheckWordFile(language, category.wordsFile);
        }
        CheckWordFile(language, kTutorialWordsFile);
    }
    CheckUnknownWordFiles();
    CheckAlphabets();
    CheckQuizBanks(QuizBank(0), QuizBank(1), QuizBank(2));
    CheckUIText();
    return Issues().empty();
}

void ContentChecker::CheckFilterFile() {
    filterWords = CheckFilterList(assetsDir, report);
    filterLoaded = true;
}

void ContentChecker::CheckWordFile(int language, std::string_view wordsFile) {
    if (!filterLoaded) CheckFilterFile();
    lexora::CheckWordFile(assetsDir, language, wordsFile, filterWords, report);
}

void ContentChecker::CheckUnknownWordFiles() {
    lexora::CheckUnknownWordFiles(assetsDir, report);
}

void ContentChecker::CheckAlphabets() {
    lexora::CheckAlphabets(report);
}

void ContentChecker::CheckQuizBanks(const QuizList& english, const QuizList& korean,
                                    const QuizList& japanese) {
    const QuizList* banks[3] = {&english, &korean, &japanese};
    for (int language = 0; language < 3; ++language) {
        const std::vector<int> lines = LoadQuizSourceLines(sourceRoot, language, report);
        CheckQuizBank(language, *banks[language], lines, filterWords, report);
    }
}

void ContentChecker::CheckUIText() {
    lexora::CheckUIText(report);
}

}  // namespace lexora
