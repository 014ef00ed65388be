// The three quiz banks compiled into the game, held to the rows of QuizRules, and their source
// files src/content/data/quiz_<lang>.inc, which hold one entry per line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/Language.h"
#include "content/QuizBank.h"
#include "content/check/ContentReport.h"

namespace lexora {

// "src/content/data/quiz_kor.inc" and the like, relative to the project root.
std::string QuizSourceFile(Language language);

// The source line of every entry, in order, read from sourceRoot (empty when sourceRoot is
// empty or the file is missing). Lines that are neither a // comment nor one
// {"answer", "question"}, entry are reported; blank lines are skipped.
std::vector<int> LoadQuizSourceLines(const std::filesystem::path& sourceRoot, Language language,
                                     ContentReport& report);

// One bank: its counts and examples, and each entry's answer, question, script and filter
// words. Problems point at sourceLines[entry] when known, else name the entry number.
void CheckQuizBank(Language language, const QuizList& bank, const std::vector<int>& sourceLines,
                   const std::vector<std::string>& filterWords, ContentReport& report);

}  // namespace lexora
