#pragma once

// Checks the shipped content against the rules the game relies on: the word files and the filter
// list under the assets folder, and the compiled-in alphabets, quiz banks and text table. Every
// violation names a file, a line (0 when the rule concerns the whole file) and a rule id.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/QuizBank.h"

namespace lexora {

struct ContentIssue {
    std::string file;  // relative to the assets folder, or to the project root for sources
    int line = 0;
    std::string rule;
    std::string message;
};

class ContentChecker {
  public:
    // sourceRoot is the project root, used only to point quiz problems at lines of the data
    // files; when empty or missing, problems name the entry number instead.
    explicit ContentChecker(std::filesystem::path assetsDir, std::filesystem::path sourceRoot = {});

    // Every check below on the compiled content; true when nothing is wrong.
    bool Run();

    // Loads assets/words/filter.txt and checks it; the word checks test against what it loaded.
    void CheckFilterFile();
    // One category file (or the Tutorial file) of a language.
    void CheckWordFile(int languageIndex, std::string_view wordsFile);
    // Flags files in the language folders that no category reads.
    void CheckUnknownWordFiles();
    void CheckAlphabets();
    void CheckQuizBanks(const QuizList& english, const QuizList& korean, const QuizList& japanese);
    void CheckUIText();

    const std::vector<ContentIssue>& Issues() const { return issues; }
    // Remarks that do not fail the check (filter words no board can show, and the like).
    const std::vector<std::string>& Notes() const { return notes; }
    // One line per language and category, then the filter list, alphabets, quiz and texts.
    const std::vector<std::string>& Summary() const { return summary; }

    static std::string Format(const ContentIssue& issue);

  private:
    void Report(std::string file, int line, std::string rule, std::string message);
    void CheckQuizBank(int languageIndex, const QuizList& bank);
    int QuizLine(int languageIndex, size_t entry) const;
    std::string QuizFile(int languageIndex) const;
    void LoadQuizLines();

    std::filesystem::path assetsDir;
    std::filesystem::path sourceRoot;
    std::vector<std::string> filterWords;
    bool filterLoaded = false;
    std::vector<int> quizLines[3];
    std::vector<ContentIssue> issues;
    std::vector<std::string> notes;
    std::vector<std::string> summary;
};

}  // namespace lexora
