// The rules each quiz bank is held to, one row per language: sizes, lengths, the entries that
// must be there and the conventions that are counted.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/Language.h"

namespace lexora {

struct QuizRules {
    size_t entries = 0;
    size_t answers = 0;  // distinct answers
    size_t answerMin = 0, answerMax = 0;
    size_t questionMin = 0, questionMax = 0;
    std::vector<std::pair<std::string, std::string>> examples = {};  // answer, question
    std::vector<std::string> firstAnswers = {};                      // in table order
    // English: the answers written all in lower case, with repeats.
    std::vector<std::string> lowerCaseAnswers = {};
    // Korean: the answers that end in one blank, how many questions begin with one, and how
    // many hide their answer as O's.
    std::vector<std::string> trailingBlankAnswers = {};
    size_t leadingBlankQuestions = 0;
    size_t proverbs = 0;
    // Japanese: answers holding the middle dot, and the one answer allowed a single character.
    size_t middleDotAnswers = 0;
    std::string singleCharacterAnswer = {};
};

const QuizRules& QuizRulesFor(Language language);

}  // namespace lexora
