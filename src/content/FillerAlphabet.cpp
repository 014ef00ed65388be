#include "content/FillerAlphabet.h"

namespace lexora {

namespace {

const std::string& English() {
    static const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    return letters;
}

// 512 syllables: the first twenty spell a few animals, the rest cover every syllable of the
// Korean word lists plus the most common syllables of everyday Korean, so that no word on a
// board is given away by letters the filler never uses.
const std::string& Korean() {
    static const std::string letters =
#include "data/alphabet_kor.inc"
        ;
    return letters;
}

// Basic and voiced hiragana, then the same in katakana. No small kana and no long-vowel mark,
// which is why the Japanese word lists avoid them too.
const std::string& Japanese() {
    static const std::string letters =
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわを"
        "ん"
        "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ"
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲ"
        "ン"
        "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
    return letters;
}

}  // namespace

const std::string& FillerAlphabet(Language language) {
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
