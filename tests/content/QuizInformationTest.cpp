#include "content/QuizInformation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>

namespace lexora {
namespace {

// The running number makes the entries of one list distinct, and the tag shows which list an entry
// came from: Tagged("e", 3) starts with "e-answer-0" and "e-question-0".
QuizList Tagged(const std::string& tag, int count) {
    QuizList list;
    for (int i = 0; i < count; ++i) {
        list.push_back(
            {tag + "-answer-" + std::to_string(i), tag + "-question-" + std::to_string(i)});
    }
    return list;
}

// Drops the order but keeps duplicates, so a shuffle that loses one entry and doubles another
// still compares unequal.
std::multiset<QuizEntry> AsSet(const QuizList& list) {
    return {list.begin(), list.end()};
}

TEST(QuizInformationTest, ShuffleReturnSelectsTheListByLanguageIndex) {
    QuizInformation quiz;
    quiz.quiz_word_eng = Tagged("eng", 40);
    quiz.quiz_word_kor = Tagged("kor", 30);
    quiz.quiz_word_jpn = Tagged("jpn", 20);
    const struct {
        int index;
        QuizList* expected;
        std::string tag;
    } cases[] = {{0, &quiz.quiz_word_eng, "eng"},  {1, &quiz.quiz_word_kor, "kor"},
                 {2, &quiz.quiz_word_jpn, "jpn"},  {3, &quiz.quiz_word_eng, "eng"},
                 {-1, &quiz.quiz_word_eng, "eng"}, {INT_MAX, &quiz.quiz_word_eng, "eng"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const QuizList& got = quiz.Shuffle_Retrun(c.index);
        // Comparing addresses proves that the stored list itself comes back and not a copy.
        // Indices 3, -1 and INT_MAX must fall back to the English list.
        EXPECT_EQ(&got, c.expected);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front()[0].rfind(c.tag, 0), 0u);
    }
}

TEST(QuizInformationTest, SuccessiveCallsReshuffleTheSameStoredList) {
    QuizInformation quiz;
    quiz.quiz_word_kor = Tagged("kor", 60);
    const std::multiset<QuizEntry> original = AsSet(quiz.quiz_word_kor);

    QuizList& first = quiz.Shuffle_Retrun(1);
    // The copy has to be taken before the next call, because first and second refer to the same
    // list and would always compare equal.
    const QuizList firstOrder = first;
    QuizList& second = quiz.Shuffle_Retrun(1);

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&second, &quiz.quiz_word_kor);
    EXPECT_EQ(AsSet(second), original);
    // 60 entries: an unchanged order by chance is out of the question.
    EXPECT_NE(second, firstOrder);
}

TEST(QuizInformationTest, BackToBackShufflesDoNotRepeatAnOrder) {
    // Two calls in the same clock tick must still draw different orders.
    const QuizList source = Tagged("x", 50);
    QuizList a = source;
    QuizList b = source;
    QuizInformation::ShuffleGenericList(a);
    QuizInformation::ShuffleGenericList(b);
    EXPECT_NE(a, b);
}

TEST(QuizInformationTest, ShufflingNeverSplitsAnswerFromQuestion) {
    QuizInformation quiz;
    for (const Language language : kLanguages) {
        SCOPED_TRACE(IndexOf(language));
        // An answer may occur in the bank with several questions, so each answer maps to a set.
        std::map<std::string, std::set<std::string>> questionsOf;
        for (const QuizEntry& entry : QuizBank(language)) questionsOf[entry[0]].insert(entry[1]);
        for (int round = 0; round < 5; ++round) {
            const QuizList& list = quiz.Shuffle_Retrun(IndexOf(language));
            ASSERT_EQ(AsSet(list), AsSet(QuizBank(language)));
            for (const QuizEntry& entry : list) {
                EXPECT_TRUE(questionsOf[entry[0]].count(entry[1])) << entry[0] << " / " << entry[1];
            }
        }
    }
}

TEST(QuizInformationTest, ConstructorHoldsEveryBankEntryAlreadyShuffled) {
    const QuizInformation quiz;
    // The order here must match IndexOf, which picks the list below.
    const QuizList* lists[] = {&quiz.quiz_word_eng, &quiz.quiz_word_kor, &quiz.quiz_word_jpn};
    for (const Language language : kLanguages) {
        SCOPED_TRACE(IndexOf(language));
        EXPECT_EQ(AsSet(*lists[IndexOf(language)]), AsSet(QuizBank(language)));
        // A very short bank could come out in its original order by chance; with 20 distinct
        // entries the odds are 1 in 20!.
        if (QuizBank(language).size() >= 20) {
            EXPECT_NE(*lists[IndexOf(language)], QuizBank(language));
        }
    }
}

TEST(QuizInformationTest, FisherYatesDrawsEveryOrderEvenly) {
    // Fixed seed, so the counts are reproducible; a walk that never leaves an entry in place or
    // draws from the wrong range shows up as a missing or crowded order.
    std::mt19937 generator(12345);
    const QuizList source = Tagged("e", 3);
    std::map<QuizList, int> counts;
    constexpr int kRounds = 60000;
    for (int i = 0; i < kRounds; ++i) {
        // Each round starts again from the source order, while the one generator runs on.
        QuizList list = source;
        QuizInformation::ShuffleGenericList(list, generator);
        ++counts[list];
    }
    // The map holds just the orders that occurred, so all 3! = 6 of them must be present before
    // the counts mean anything.
    ASSERT_EQ(counts.size(), 6u);
    // 60000 / 6 = 10000 expected per order, with a tolerance of 10000 / 20 = 500.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, kRounds / 6, kRounds / 6 / 20);
}

TEST(QuizInformationTest, ShortListsStayAsTheyAre) {
    for (int size : {0, 1}) {
        QuizList list = Tagged("s", size);
        const QuizList before = list;
        QuizInformation::ShuffleGenericList(list);
        EXPECT_EQ(list, before);
    }
}

}  // namespace
}  // namespace lexora
