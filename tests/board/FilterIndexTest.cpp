// The filter index must answer exactly what spelling every filter word along every line through
// the cell answers. Random grids over a few letters (capitals, blanks) and random filter lists
// (one to six letters, duplicates, capitals, spaces, empty words) make every kind of key occur.
#include "board/FilterIndex.h"

#include <gtest/gtest.h>

#include <random>

#include "board/Direction.h"

namespace lexora {
namespace {

char16_t Fold(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// Spells each filter word with each of its letters on the cell, in each direction.
bool ReadableByHand(const std::u16string& grid, int rows, int cols, int row, int col,
                    const std::vector<std::u16string>& filterWords) {
    if (grid[static_cast<size_t>(row * cols + col)] == u' ') return false;
    for (const std::u16string& word : filterWords) {
        const int length = static_cast<int>(word.size());
        for (int at = 0; at < length; ++at) {
            for (const Direction d : kDirections) {
                bool all = true;
                for (int j = 0; j < length && all; ++j) {
                    const int r = row + (j - at) * d.row;
                    const int c = col + (j - at) * d.col;
                    all = r >= 0 && c >= 0 && r < rows && c < cols &&
                          Fold(grid[static_cast<size_t>(r * cols + c)]) ==
                              Fold(word[static_cast<size_t>(j)]);
                }
                if (all) return true;
            }
        }
    }
    return false;
}

TEST(FilterIndex, AnswersWhatSpellingEveryWordAnswers) {
    std::mt19937 rng(2026);
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const std::u16string gridLetters = u"abcaB  ";
    const std::u16string filterLetters = u"abcA ";
    FilterIndex index;
    int readable = 0, cells = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<std::u16string> filterWords(static_cast<size_t>(pick(0, 10)));
        for (std::u16string& word : filterWords) {
            word.resize(static_cast<size_t>(pick(0, 6)));
            for (char16_t& c : word) c = filterLetters[static_cast<size_t>(pick(0, 4))];
        }
        if (!filterWords.empty() && pick(0, 3) == 0) filterWords.push_back(filterWords[0]);
        const int rows = pick(1, 8);
        const int cols = pick(1, 8);
        std::u16string grid(static_cast<size_t>(rows * cols), u' ');
        for (char16_t& c : grid) c = gridLetters[static_cast<size_t>(pick(0, 6))];

        index.Build(filterWords);
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                const bool expected = ReadableByHand(grid, rows, cols, row, col, filterWords);
                ASSERT_EQ(index.ReadableThrough(grid.data(), rows, cols, row, col), expected)
                    << "round " << round << ", cell " << row << "," << col;
                readable += expected;
                ++cells;
            }
        }
    }
    // Both answers must be common, or the comparison proves little.
    EXPECT_GT(readable, cells / 10);
    EXPECT_LT(readable, cells * 9 / 10);
}

TEST(FilterIndex, ANewListReplacesTheOldOne) {
    const std::u16string grid = u"cat";
    FilterIndex index;
    index.Build({u"cat"});
    EXPECT_TRUE(index.ReadableThrough(grid.data(), 1, 3, 0, 1));
    index.Build({u"dog"});
    EXPECT_FALSE(index.ReadableThrough(grid.data(), 1, 3, 0, 1));
    index.Build({u"TA"});
    EXPECT_TRUE(index.ReadableThrough(grid.data(), 1, 3, 0, 2));
    index.Build({});
    EXPECT_TRUE(index.Empty());
    EXPECT_FALSE(index.ReadableThrough(grid.data(), 1, 3, 0, 0));
}

}  // namespace
}  // namespace lexora
