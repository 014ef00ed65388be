#include "content/QuizBank.h"

namespace lexora {

namespace {

const QuizList& English() {
    static const QuizList entries = {
#if __has_include("data/quiz_eng.inc")
#include "data/quiz_eng.inc"
#endif
    };
    return entries;
}

const QuizList& Korean() {
    static const QuizList entries = {
#if __has_include("data/quiz_kor.inc")
#include "data/quiz_kor.inc"
#endif
    };
    return entries;
}

const QuizList& Japanese() {
    static const QuizList entries = {
#if __has_include("data/quiz_jpn.inc")
#include "data/quiz_jpn.inc"
#endif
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
