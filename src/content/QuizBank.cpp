#include "content/QuizBank.h"

namespace lexora {

namespace {

const QuizList& English() {
    static const QuizList entries = {
#include "data/quiz_eng.inc"
    };
    return entries;
}

const QuizList& Korean() {
    static const QuizList entries = {
#include "data/quiz_kor.inc"
    };
    return entries;
}

const QuizList& Japanese() {
    static const QuizList entries = {
#include "data/quiz_jpn.inc"
    };
    return entries;
}

}  // namespace

const QuizList& QuizBank(int languageIndex) {
    switch (languageIndex) {
        case 1:
            return Korean();
        case 2:
            return Japanese();
        default:
            return English();
    }
}

}  // namespace lexora
