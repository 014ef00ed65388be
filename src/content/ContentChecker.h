#pragma once

// Checks the shipped content against the rules the game relies on: the word files and the filter
// list under the assets folder, and the compiled-in alphabets, quiz banks and text table. Every
// violation names a file, a line (0 when the rule concerns the whole file) and a rule id. The
// checks themselves live in content/check/, one per kind of content; this runs them in order
// and keeps what one check needs of another (the filter words, the quiz source lines).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/Language.h"
#include "content/QuizBank.h"
#include "content/check/ContentReport.h"

namespace lexora {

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
    void CheckWordFile(Language language, std::string_view wordsFile);
    // Flags files in the language folders that no category reads.
    void CheckUnknownWordFiles();
    void CheckAlphabets();
    void CheckQuizBanks(const QuizList& english, const QuizList& korean, const QuizList& japanese);
    void CheckUIText();

    const std::vector<ContentIssue>& Issues() const { return report.Issues(); }
    // Remarks that do not fail the check (filter words no board can show, and the like).
    const std::vector<std::string>& Notes() const { return report.Notes(); }
    // One line per language and category, then the filter list, alphabets, quiz and texts.
    const std::vector<std::string>& Summary() const { return report.Summary(); }

    static std::string Format(const ContentIssue& issue) { return ContentReport::Format(issue); }

  private:
    std::filesystem::path assetsDir;
    std::filesystem::path sourceRoot;
    std::vector<std::string> filterWords;
    bool filterLoaded = false;
    ContentReport report;
};

}  // namespace lexora
