// The board tool's request reader and the generator on what it reads: any bytes give either one
// printable line saying what is wrong, or a request whose board (made with a small time budget) is
// a valid one: the asked size, no blank cell, every letter from a placed word or the filler
// alphabet, every placement spelling its word inside the grid, the placed words taken from the
// request, and no filter word readable in any of the eight directions.
#include "BoardRequest.h"
#include "FuzzInput.h"
#include "board/Direction.h"
#include "board/Utf16.h"
#include "platform/engine/core/Utf8.h"

#include <algorithm>
#include <map>

using namespace lexora;

namespace {

// A fuzzer wants many requests a second; one attempt still always runs.
constexpr std::int64_t kBudgetMilliseconds = 2;

// The brute-force filter check walks every filter word from every cell; past this much work per
// board it is left out, so a large request costs its generation and not ten times more.
constexpr std::size_t kMostFilterChecks = 2'000'000;

char16_t Fold(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string WithoutSpaces(const std::u16string& word) {
    std::u16string out;
    for (char16_t c : word)
        if (c != u' ') out.push_back(c);
    return out;
}

void CheckError(const std::string& error) {
    fuzz::Require(!error.empty(), "a refused request says why");
    fuzz::Require(Utf8::Decode(error).has_value(), "the reason is valid UTF-8");
    for (const unsigned char c : error)
        fuzz::Require(c >= 0x20 && c != 0x7F, "the reason is one printable line");
}

// Whether the filter word (already folded) reads from (row, col) along d.
bool ReadsAt(const Board& board, const std::u16string& word, int row, int col, Direction d) {
    for (size_t i = 0; i < word.size(); ++i, row += d.row, col += d.col) {
        if (row < 0 || col < 0 || row >= board.rowSize || col >= board.columnSize) return false;
        if (Fold(board.boardCharacters[static_cast<size_t>(row)][static_cast<size_t>(col)]) !=
            word[i])
            return false;
    }
    return true;
}

void CheckBoard(const BoardRequest& request, const Board& board) {
    const BoardConfig& config = request.config;
    fuzz::Require(board.rowSize == config.rowSize && board.columnSize == config.columnSize,
                  "the board has the asked size");
    fuzz::Require(board.boardCharacters.size() == static_cast<size_t>(board.rowSize),
                  "one line per row");

    fuzz::Require(board.usedWords.size() == board.wordPlacements.size(),
                  "one placement per used word");
    fuzz::Require(config.modeName == "Quiz" ? board.usedQuestions.size() == board.usedWords.size()
                                            : board.usedQuestions.empty(),
                  "questions only in Quiz mode, one per used word");
    std::map<std::u16string, long> left;
    for (const auto& w : config.words) ++left[w];
    std::u16string placedLetters;
    for (size_t i = 0; i < board.usedWords.size(); ++i) {
        fuzz::Require(left[board.usedWords[i]]-- > 0, "a used word was asked for, as often");
        const WordPlacement& p = board.wordPlacements[i];
        fuzz::Require(p.word == WithoutSpaces(board.usedWords[i]) && !p.word.empty(),
                      "a placement holds its word without spaces");
        fuzz::Require(std::abs(p.verticalDirection) <= 1 && std::abs(p.horizontalDirection) <= 1 &&
                          (p.verticalDirection != 0 || p.horizontalDirection != 0),
                      "a placement runs in one of the eight directions");
        int row = p.startingPosition.row, col = p.startingPosition.col;
        for (const char16_t c : p.word) {
            fuzz::Require(row >= 0 && col >= 0 && row < board.rowSize && col < board.columnSize,
                          "a placed word lies inside the grid");
            fuzz::Require(
                board.boardCharacters[static_cast<size_t>(row)][static_cast<size_t>(col)] == c,
                "a placed word reads along its placement");
            row += p.verticalDirection;
            col += p.horizontalDirection;
        }
        placedLetters += p.word;
    }

    for (const std::u16string& line : board.boardCharacters) {
        fuzz::Require(line.size() == static_cast<size_t>(board.columnSize), "full rows");
        for (const char16_t c : line) {
            fuzz::Require(c != u' ', "no blank cell");
            fuzz::Require(placedLetters.find(c) != std::u16string::npos ||
                              config.randomCharacters.find(c) != std::u16string::npos,
                          "every letter comes from a placed word or the filler alphabet");
        }
    }

    size_t filterLetters = 0;
    for (const auto& f : config.filterWords) filterLetters += f.size();
    if (filterLetters * static_cast<size_t>(board.rowSize * board.columnSize) * 8 >
        kMostFilterChecks)
        return;
    for (std::u16string f : config.filterWords) {
        if (f.empty()) continue;
        for (char16_t& c : f) c = Fold(c);
        for (int row = 0; row < board.rowSize; ++row)
            for (int col = 0; col < board.columnSize; ++col)
                for (const Direction d : kDirections)
                    fuzz::Require(!ReadsAt(board, f, row, col, d), "no filter word is readable");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    std::string error;
    std::optional<BoardRequest> request = ParseBoardRequest(fuzz::AsText(data, size), &error);
    if (!request) {
        CheckError(error);
        return 0;
    }
    // Seed 0 takes the clock; a fixed one lets a finding be replayed.
    if (request->config.seed == 0) request->config.seed = 1;
    const std::optional<Board> board = MakeBoard(*request, nullptr, kBudgetMilliseconds);
    if (board) {
        CheckBoard(*request, *board);
    } else {
        fuzz::Require(quiet.capture.Count(LogLevel::Error) > 0, "a missing board is explained");
    }
    return 0;
}
