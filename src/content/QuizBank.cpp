/*
 * Turns the included quiz data into one list per language and hands out the list asked for.
 * Callers get a constant reference to the shared list, so whoever wants another order must copy it
 * first.
 */
#include "content/QuizBank.h"

namespace lexora {

namespace {

const QuizList& English() {
    // Built on the first call and kept until the program ends, so returned references stay valid.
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

const QuizList& QuizBank(Language language) {
    switch (language) {
        case Language::Korean:
            return Korean();
        case Language::Japanese:
            return Japanese();
        case Language::English:
            break;
    }
    return English();
}

}  // namespace lexora
