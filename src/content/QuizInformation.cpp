#include "content/QuizInformation.h"

#include <chrono>
#include <utility>

namespace lexora {

QuizInformation::QuizInformation()
    : quiz_word_eng(QuizBank(Language::English)),
      quiz_word_kor(QuizBank(Language::Korean)),
      quiz_word_jpn(QuizBank(Language::Japanese)) {
    ShuffleGenericList(quiz_word_eng);
    ShuffleGenericList(quiz_word_kor);
    ShuffleGenericList(quiz_word_jpn);
}

void QuizInformation::ShuffleGenericList(QuizList& list) {
    // A clock seed alone gives two calls in the same tick the same order (the constructor makes
    // three in a row), so the device's entropy is mixed in.
    std::random_device device;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::seed_seq seed{device(), device(), static_cast<unsigned>(ticks),
                       static_cast<unsigned>(static_cast<unsigned long long>(ticks) >> 32)};
    std::mt19937 generator(seed);
    ShuffleGenericList(list, generator);
}

void QuizInformation::ShuffleGenericList(QuizList& list, std::mt19937& generator) {
    size_t n = list.size();
    while (n > 1) {
        std::uniform_int_distribution<size_t> pick(0, n - 1);
        const size_t k = pick(generator);
        --n;
        if (k != n) std::swap(list[k], list[n]);
    }
}

QuizList& QuizInformation::Shuffle_Retrun(int index) {
    QuizList& list = index == 2 ? quiz_word_jpn : index == 1 ? quiz_word_kor : quiz_word_eng;
    ShuffleGenericList(list);
    return list;
}

}  // namespace lexora
