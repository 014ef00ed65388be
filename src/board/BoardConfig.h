// The recipe for one board, built by the game controller and read by the generator.
// Text is UTF-16 because every board cell holds one UTF-16 code unit; Utf16 converts from the
// game's UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexora {

struct BoardConfig {
    std::int32_t rowSize = 0;
    std::int32_t columnSize = 0;
    // Words to hide; spaces inside a word are not written into the grid.
    std::vector<std::u16string> words;
    // Quiz only: the question of each entry of words, at the same index.
    std::vector<std::u16string> words_question;
    // Words that must never be readable in the grid along any of the eight directions.
    std::vector<std::u16string> filterWords;
    // The letters that fill every cell no word covers.
    std::u16string randomCharacters = u"abcdefghijklmnopqrstuvwxyz";
    // After this long the generator stops looking for a board with every word and keeps its best.
    std::int64_t algoTimeoutInMilliseconds = 2000;
    // When positive, the attempts stop after this many instead, whatever the clock says: a board
    // that must come out the same on every machine (the daily board) cannot let speed decide.
    std::int32_t maxAttempts = 0;
    // The active mode's name, copied when the request is made: the worker thread must not read the
    // controller while the main thread may change it. Only "Quiz" changes what the generator does.
    std::string modeName;
    // Seed of the request's random generator; 0 seeds it from the clock. A fixed seed repeats a
    // board (for tests, benchmarks and the board tool) as long as the same number of attempts
    // runs: always when every word fits at once, not when the time budget decides.
    std::uint64_t seed = 0;

    bool operator==(const BoardConfig&) const = default;
};

}  // namespace lexora
