// The filler candidates of a board: the alphabet, then the words' letters the alphabet lacks,
// each repeated so it stands in about as many filler cells as it has letters in the words (three
// at least), all of them together never more than half the draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/FillerCandidates.h"

namespace lexora {
namespace {

// Filler cells a letter takes on average: its share of the candidates times the filler cells.
double ExpectedCells(const std::u16string& candidates, char16_t letter, int filler) {
    const auto n = std::count(candidates.begin(), candidates.end(), letter);
    return static_cast<double>(n) / static_cast<double>(candidates.size()) * filler;
}

TEST(FillerCandidatesTest, AlphabetThenTheLettersItLacks) {
    const std::u16string kana =
        u"あいうえおかきくけこさしすせそたちつてとアイウエオカキクケコサシスセソタチツテト";
    struct Case {
        const char* name;
        std::u16string alphabet;
        std::vector<std::u16string> words;
        std::u16string decoys;  // in order of first use
    };
    const Case cases[] = {
        {"every letter in the alphabet",
         u"abcdefghijklmnopqrstuvwxyz",
         {u"lion", u"ice cream"},
         u""},
        {"a blank is no letter", u"abc", {u"a b", u"c"}, u""},
        {"small kana and the long-vowel mark", kana, {u"サッカー", u"スキー"}, u"ッー"},
        {"a capital in a quiz answer", u"abcdefghijklmnopqrstuvwxyz", {u"NewZealand"}, u"NZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string out = FillerCandidates(c.alphabet, c.words, 8, 8);
        ASSERT_GE(out.size(), c.alphabet.size());
        EXPECT_EQ(out.substr(0, c.alphabet.size()), c.alphabet);
        std::u16string tail = out.substr(c.alphabet.size());
        tail.erase(std::unique(tail.begin(), tail.end()), tail.end());
        EXPECT_EQ(tail, c.decoys);
    }
}

TEST(FillerCandidatesTest, ADecoyStandsInTheFillerAsOftenAsInTheWordsThreeTimesAtLeast) {
    // As many letters as the Japanese alphabet, none of them a capital.
    std::u16string alphabet;
    for (char16_t c = u'\u3041'; alphabet.size() < 142; ++c) alphabet.push_back(c);
    // One capital among 8 letters on an 8 x 8 board: 56 filler cells, three of them expected.
    const std::u16string once = FillerCandidates(alphabet, {u"Zucchini"}, 8, 8);
    EXPECT_GE(ExpectedCells(once, u'Z', 56), 3.0);
    EXPECT_LE(ExpectedCells(once, u'Z', 56), 3.5);
    // Four in the words, four in the filler.
    const std::u16string often = FillerCandidates(alphabet, {u"XaXb", u"cXdX"}, 10, 10);
    EXPECT_GE(ExpectedCells(often, u'X', 92), 4.0);
    EXPECT_LE(ExpectedCells(often, u'X', 92), 4.5);
}

TEST(FillerCandidatesTest, DecoysNeverTakeMoreThanHalfTheDraws) {
    // Twenty capitals on a 5 x 5 board would want far more than the five filler cells.
    const std::u16string alphabet = u"abcdefghijklmnopqrstuvwxyz";
    const std::u16string out = FillerCandidates(alphabet, {u"ABCDEFGHIJ", u"KLMNOPQRST"}, 5, 5);
    EXPECT_LE(static_cast<double>(out.size() - alphabet.size()) / static_cast<double>(out.size()),
              0.5);
    EXPECT_EQ(out.substr(0, alphabet.size()), alphabet);
}

TEST(FillerCandidatesTest, NoAlphabetStaysNoAlphabet) {
    // The generator reports a request it cannot fill; decoys must not paper over it.
    EXPECT_EQ(FillerCandidates(u"", {u"ZZZ"}, 4, 4), u"");
}

}  // namespace
}  // namespace lexora
