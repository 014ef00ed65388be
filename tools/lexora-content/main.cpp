// lexora-content: checks the game's content (word files, filter list, alphabets, quiz banks, UI
// texts) and prints a summary; exits 1 naming file, line and rule of every violation.
// `--dump quiz` prints the three quiz banks as JSON in their current (shuffled) order.

#include <cstdio>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "content/ContentChecker.h"
#include "content/QuizInformation.h"

namespace {

constexpr std::string_view kUsage =
    "usage: lexora-content [--assets DIR] [--source DIR] [--quiet]\n"
    "       lexora-content --dump quiz\n"
    "  --assets DIR  the assets folder to check (default: the project's)\n"
    "  --source DIR  the project root, to point quiz problems at lines of their data files\n"
    "  --quiet       print only the problems\n"
    "  --dump quiz   print the quiz banks as one JSON object\n";

// The object keeps its keys in the order they are set here. `dump` throws on text that is not
// valid UTF-8, and it builds the whole string before any of it is printed, so a failure leaves
// standard output empty and gives status 1.
int DumpQuiz() {
    try {
        const lexora::QuizInformation quiz;
        nlohmann::ordered_json out;
        out["quiz_word_eng"] = quiz.quiz_word_eng;
        out["quiz_word_kor"] = quiz.quiz_word_kor;
        out["quiz_word_jpn"] = quiz.quiz_word_jpn;
        std::cout << out.dump() << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "lexora-content: the quiz banks cannot be written as JSON: " << error.what()
                  << '\n';
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = LEXORA_ASSETS_DIR;
    std::string source = LEXORA_SOURCE_DIR;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last matches no branch for it and ends as an
        // unknown argument with status 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (arg == "--source" && hasValue) {
            source = argv[++i];
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--dump" && hasValue && std::string_view(argv[i + 1]) == "quiz") {
            // Returns at once: the content is not checked, and arguments after `quiz` are never
            // read.
            return DumpQuiz();
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "lexora-content: unknown argument " << arg << "\n" << kUsage;
            return 2;
        }
    }

    lexora::ContentChecker checker(assets, source);
    const bool ok = checker.Run();
    // Quiet holds back only the summary, the notes and the closing line on standard output;
    // problems still go to standard error.
    if (!quiet) {
        for (const std::string& line : checker.Summary()) std::cout << line << '\n';
        for (const std::string& note : checker.Notes()) std::cout << "note: " << note << '\n';
    }
    for (const lexora::ContentIssue& issue : checker.Issues()) {
        std::cerr << lexora::ContentChecker::Format(issue) << '\n';
    }
    // The exit status follows what `Run` returned, not the number of issues printed above.
    if (!ok) {
        std::cerr << checker.Issues().size() << " problem(s) in the content under " << assets
                  << '\n';
        return 1;
    }
    if (!quiet) std::cout << "content ok\n";
    return 0;
}
