#include "game/DailyBoard.h"

#include <algorithm>
#include <numeric>

#include "board/BoardRandom.h"
#include "board/Utf16.h"
#include "game/WordSearchController.h"

namespace lexora {
namespace {

// Spreads neighbouring inputs (consecutive days) over the whole 64-bit range.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t NonZero(std::uint64_t x) {
    return x == 0 ? 1 : x;  // 0 would ask the generator for a seed from the clock
}

// The order of the categories in one run of `n` days.
std::vector<std::size_t> RunOrder(std::int64_t run, std::size_t n) {
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    BoardRandom random(NonZero(Mix(0x43617465ull ^ static_cast<std::uint64_t>(run))));
    for (std::size_t i = n; i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(random.Range(static_cast<int>(i)))]);
    return order;
}

std::u16string U16(const std::string& text) {
    return Utf16::FromUtf8(text).value_or(std::u16string());
}

}  // namespace

std::uint64_t DailyBoard::Seed(const CalendarDate& date, int language) {
    return NonZero(Mix(static_cast<std::uint64_t>(date.Days()) * 4 +
                       static_cast<std::uint64_t>(language & 3)));
}

std::size_t DailyBoard::CategoryOfTheDay(const CalendarDate& date, std::size_t n) {
    if (n <= 1) return 0;
    const std::int64_t days = date.Days();
    // Two themes can only take turns (the swap below would move the last one of the run).
    if (n == 2) return static_cast<std::size_t>(days % 2);
    const std::int64_t run = days / static_cast<std::int64_t>(n);
    const auto at = static_cast<std::size_t>(days % static_cast<std::int64_t>(n));
    std::vector<std::size_t> order = RunOrder(run, n);
    // A run that would open with the category the last one closed on opens with its second.
    if (run > 0 && order[0] == RunOrder(run - 1, n).back()) std::swap(order[0], order[1]);
    return order[at];
}

BoardConfig DailyBoard::Request(const CalendarDate& date, int language,
                                const DifficultyInfo& difficulty, std::vector<std::string> words,
                                const std::vector<std::string>& filterWords,
                                const std::string& randomCharacters) {
    // Longest first, ties in file order, as a Classic board chooses; the draws are the request's.
    std::stable_sort(words.begin(), words.end(), [](const std::string& x, const std::string& y) {
        return WordSearchController::WordLength(x, true) >
               WordSearchController::WordLength(y, true);
    });
    std::erase_if(words, [&](const std::string& w) {
        return WordSearchController::WordLength(w, false) > difficulty.maxWordLength;
    });
    const std::uint64_t seed = Seed(date, language);
    BoardRandom random(seed);
    BoardConfig config;
    for (const std::string& w : WordSearchController::ChooseByLengthGroups(
             std::move(words), difficulty.maxWords, [&random](int n) { return random.Range(n); }))
        config.words.push_back(U16(w));
    WordSearchController::FinishBoardConfig(difficulty, filterWords, randomCharacters, config);
    config.modeName = "Daily";
    config.seed = NonZero(Mix(seed));
    config.maxAttempts = kAttempts;
    return config;
}

}  // namespace lexora
