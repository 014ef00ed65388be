#pragma once

// The quiz question bank of the Quiz mode: one list per language, each shuffled when the bank is
// built and again every time a Quiz board asks for it.

#include <random>

#include "content/QuizBank.h"

namespace lexora {

class QuizInformation {
  public:
    // Copies the three tables in written order and shuffles each.
    QuizInformation();

    QuizList quiz_word_eng;
    QuizList quiz_word_kor;
    QuizList quiz_word_jpn;

    // Fisher-Yates from the back with a generator of its own, freshly seeded on every call.
    static void ShuffleGenericList(QuizList& list);
    // The same walk with the caller's generator, for reproducible orders.
    static void ShuffleGenericList(QuizList& list, std::mt19937& generator);

    // Reshuffles and returns the stored list itself (2 Japanese, 1 Korean, anything else English),
    // so every caller sees the same order.
    QuizList& Shuffle_Retrun(int index);
};

}  // namespace lexora
