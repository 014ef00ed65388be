// The daily board: one per calendar day and language, the same for every player. Its seed, its
// category and its words come from the date and the language alone, through the board request's
// own generator (BoardRandom), never the clock or a standard distribution whose draws differ
// between standard libraries; its attempts are counted, not timed, so a slow machine makes the
// same board as a fast one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardConfig.h"
#include "game/DifficultyInfo.h"
#include "platform/engine/core/CalendarDate.h"

namespace lexora {

class DailyBoard {
  public:
    // Attempts the generator gets: a 10 x 10 board of 9 words almost always holds them all in the
    // first few; the cap only keeps a bad day from depending on the machine.
    static constexpr std::int32_t kAttempts = 400;

    // The seed of the word choice for this date and language index; never 0.
    static std::uint64_t Seed(const CalendarDate& date, int language);
    // The category of the day, an index below `categoryCount` (which must be positive). It depends
    // on the date alone, so every language plays the same theme that day; every category comes
    // once in each run of `categoryCount` days, and no category two days running.
    static std::size_t CategoryOfTheDay(const CalendarDate& date, std::size_t categoryCount);

    // The request for the day. `words` are the category's accepted words in that language, in
    // file order; `difficulty` gives the board's size, word count and longest word.
    static BoardConfig Request(const CalendarDate& date, int language,
                               const DifficultyInfo& difficulty, std::vector<std::string> words,
                               const std::vector<std::string>& filterWords,
                               const std::string& randomCharacters);
};

}  // namespace lexora
