/*
 * Keeps one row of expected values per language and hands out the row asked for. The rows are
 * function-local statics, built on the first call and alive until the program ends, so a caller
 * may keep the reference. A field that a row leaves out keeps its default from QuizRules, zero or
 * empty.
 */
#include "content/check/QuizRules.h"

namespace lexora {

const QuizRules& QuizRulesFor(Language language) {
    // With 249 entries and 214 distinct answers, 35 entries repeat an earlier answer.
    static const QuizRules english{
        .entries = 249,
        .answers = 214,
        .answerMin = 3,
        .answerMax = 12,
        .questionMin = 20,
        .questionMax = 134,
        .examples = {{"Nairobi", "What is the capital of Kenya?"},
                     {"Hydrogen", "What is the first element on the periodic table?"},
                     {"Kids", "What are baby goats called?"},
                     {"TableTennis", "Ping-pong is an alternative name for which sport?"}},
        .firstAnswers = {},
        .lowerCaseAnswers = {"bear", "mule", "fish", "nucleus", "hedgehog", "joey", "butterfly",
                             "zebra", "giraffe", "calf", "dog", "fish", "pen", "lodge", "monkey",
                             "python", "sun", "knight", "snake"},
    };
    // The blank before the closing quote in trailingBlankAnswers belongs to the answer, so
    // trimming these strings would change the rule.
    static const QuizRules korean{
        .entries = 199,
        .answers = 195,
        .answerMin = 2,
        .answerMax = 11,
        .questionMin = 6,
        .questionMax = 58,
        .examples = {{"꺼병이", "꿩의 새끼는?"},
                     {"비버", "수중생활을 하며 댐을 만드는 것으로 유명한 동물은?"},
                     {"개살구", "빛 좋은 OOO"},
                     {"베이징", "중국의 수도 이름은?"}},
        .firstAnswers = {"꺼병이", "개미핥기", "웰시코기",     "포유류",       "코끼리",
                         "비버",   "북극곰",   "두더지",       "고슴도치",     "뉴트리아",
                         "코브라", "갑오징어", "목도리도마뱀", "가리비",       "귀뚜라미",
                         "꾀꼬리", "방아깨비", "사막여우",     "코카스파니엘", "터키시앙고라"},
        .trailingBlankAnswers = {"남아프리카공화국 ", "뼈 "},
        .leadingBlankQuestions = 7,
        .proverbs = 33,
    };
    // answerMin can be 1 here because of 牛, the answer that singleCharacterAnswer names; change
    // the two together.
    static const QuizRules japanese{
        .entries = 302,
        .answers = 294,
        .answerMin = 1,
        .answerMax = 11,
        .questionMin = 12,
        .questionMax = 75,
        .examples = {{"うきわ",
                      "なかに くうきを いれると、ドーナツみたいな かたちになる、 プールでつかう "
                      "どうぐってなーんだ？"},
                     {"とけい", "じかんを おしえてくれる きかいのことを なんていう？"},
                     {"牛", "いつも文句を言う動物はなんだ？"},
                     {"ブランコ",
                      "どれだけこいでもその場を行ったり来たりする公園の遊び用具はなんだ？"}},
        .firstAnswers = {"うきわ",   "あくしゅ",           "けむし",   "とけい",   "いびき",
                         "あさがお", "あやとり",           "イカ",     "うさぎ",   "おとうと",
                         "いじわる", "いねむり",           "うがい",   "すいとう", "うちわ",
                         "くも",     "クリーニングやさん", "グローブ", "けいと",   "けしごむ"},
        .middleDotAnswers = 2,
        .singleCharacterAnswer = "牛",
    };
    // Without a default label, compilers that warn about unhandled enum values can point here when
    // a language is added. Until it has a case, it gets the English row.
    switch (language) {
        case Language::Korean:
            return korean;
        case Language::Japanese:
            return japanese;
        case Language::English:
            break;
    }
    return english;
}

}  // namespace lexora
