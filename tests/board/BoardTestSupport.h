// Shared helpers of the board tests: filler alphabets and checks of a finished board that do not
// reuse the generator's own code.
#pragma once

#include <string>
#include <vector>

#include "board/Board.h"

namespace lexora::testing {

std::u16string EnglishLetters();
// 512 distinct Hangul syllables, beginning with the game's own first twenty.
std::u16string KoreanLetters();
// Hiragana and katakana: basic, then voiced and half-voiced.
std::u16string JapaneseLetters();

// UTF-8 for readable failure messages.
std::string U8(const std::u16string& text);

std::u16string WithoutSpaces(const std::u16string& word);

// Whether the placement lies inside the board and its word stands along it.
bool ReadsAlong(const Board& board, const WordPlacement& placement);

// Every place where a filter word can be read: each cell, each of the eight directions, each word,
// scanned by brute force. Empty when the grid is clean.
std::vector<std::string> ReadableFilterWords(const Board& board,
                                             const std::vector<std::u16string>& filterWords);

// How many cells of the grid hold the blank mark.
int BlankCells(const Board& board);

}  // namespace lexora::testing
