/*
 * Runs the content checks one after another and gathers their findings in one shared report. Most
 * methods forward to the free functions of content/check, handing over the assets folder, the
 * report and, where needed, the filter words. The filter list is loaded first because the word
 * files and the quiz banks are checked with it.
 */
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
    for (const Language language : kLanguages) {
        for (const CategoryText& category : Categories()) {
            CheckWordFile(language, category.wordsFile);
        }
        CheckWordFile(language, kTutorialWordsFile);
    }
    CheckUnknownWordFiles();
    CheckAlphabets();
    CheckQuizBanks(QuizBank(Language::English), QuizBank(Language::Korean),
                   QuizBank(Language::Japanese));
    CheckUIText();
    // Only issues decide the result; notes do not. Issues already in the report from earlier
    // single checks count too.
    return Issues().empty();
}

void ContentChecker::CheckFilterFile() {
    filterWords = CheckFilterList(assetsDir, report);
    filterLoaded = true;
}

void ContentChecker::CheckWordFile(Language language, std::string_view wordsFile) {
    // Lets one word file be checked without Run. The flag, not an empty filterWords, marks the
    // list as loaded, so a list with no words is not read again for each file.
    if (!filterLoaded) CheckFilterFile();
    // The qualifier is needed: the member of the same name hides the free function.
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
    // In Language index order, since IndexOf picks the bank below.
    const QuizList* banks[3] = {&english, &korean, &japanese};
    for (const Language language : kLanguages) {
        const std::vector<int> lines = LoadQuizSourceLines(sourceRoot, language, report);
        // Takes filterWords as it stands; unlike CheckWordFile, this does not load the list, so
        // CheckFilterFile has to come first.
        CheckQuizBank(language, *banks[IndexOf(language)], lines, filterWords, report);
    }
}

void ContentChecker::CheckUIText() {
    lexora::CheckUIText(report);
}

}  // namespace lexora
