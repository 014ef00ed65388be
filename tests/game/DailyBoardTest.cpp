// The daily board is the same for every player: its seed, theme and words come from the date and
// the language alone. The fixture pins three days in each language (the theme, the rows and where
// each word lies), so a change to word choice, the generator or the shipped words that would give
// players a different board for a day fails here. Re-record it on purpose with
//   LEXORA_PIN_DAILY=1 build/tests/game_tests --gtest_filter='DailyBoard.*'
#include "game/DailyBoard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "board/BoardCreator.h"
#include "board/Utf16.h"
#include "content/FillerAlphabet.h"
#include "game/WordSearchController.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(LEXORA_SOURCE_DIR) / "assets";
const fs::path kFixture = fs::path(LEXORA_SOURCE_DIR) / "tests/game/fixtures/daily_boards.json";
const char* const kDays[] = {"2026-12-25", "2027-01-01", "2028-02-29"};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string U8(const std::u16string& s) {
    return Utf16::ToUtf8(s).value_or("");
}

// What the shipped controller is given: categories, filter words, the normal difficulty.
struct Content {
    json categories;
    std::vector<std::string> filters;
    DifficultyInfo normal;
    int longest = 0;
};

const Content& Shipped() {
    static const Content content = [] {
        Content c;
        const json doc = json::parse(ReadAll(kAssets / "scene/lexora/controllers.json"));
        for (const json& child : doc["root"]["children"])
            for (const json& comp : child.value("components", json::array()))
                if (comp["type"] == "WordSearchController") {
                    c.categories = comp["categoryInfos"];
                    c.filters = comp["filterWords"].get<std::vector<std::string>>();
                    for (const json& d : comp["difficultyInfos"])
                        c.longest = std::max(c.longest, d["maxWordLength"].get<int>());
                    const json& n = comp["difficultyInfos"][1];
                    c.normal = {n["difficultyName"],
                                n["boardRowSize"],
                                n["boardColumnSize"],
                                n["maxWords"],
                                n["maxWordLength"],
                                0,
                                0};
                }
        return c;
    }();
    return content;
}

json DailyOf(const CalendarDate& day, int language) {
    const Content& c = Shipped();
    const size_t category = DailyBoard::CategoryOfTheDay(day, c.categories.size());
    const char* fileKey[] = {"wordsFile_ENG", "wordsFile_KOR", "wordsFile_JPN"};
    const std::string text =
        ReadAll(kAssets / c.categories[category][fileKey[language]].get<std::string>());
    const auto words = WordSearchController::AcceptWords(text, c.longest, c.filters, {});
    const BoardConfig config = DailyBoard::Request(
        day, language, c.normal, words, c.filters,
        FillerAlphabet(LanguageFromIndex(language).value_or(Language::English)));
    const std::optional<Board> board = BoardCreator::GenerateBoard(config);
    if (!board) return nullptr;
    json rows = json::array(), placements = json::array();
    for (const auto& row : board->boardCharacters) rows.push_back(U8(row));
    for (const WordPlacement& p : board->wordPlacements) {
        const int n = static_cast<int>(p.word.size()) - 1;
        placements.push_back({{"word", U8(p.word)},
                              {"first", {p.startingPosition.row, p.startingPosition.col}},
                              {"last",
                               {p.startingPosition.row + n * p.verticalDirection,
                                p.startingPosition.col + n * p.horizontalDirection}}});
    }
    return {{"date", day.ToString()},
            {"language", language},
            {"category", c.categories[category]["categoryName_ENG"]},
            {"rows", rows},
            {"placements", placements}};
}

TEST(DailyBoard, ThreeDaysInEachLanguageAreThePinnedBoards) {
    json now = json::array();
    for (int language = 0; language < 3; ++language)
        for (const char* day : kDays) now.push_back(DailyOf(*CalendarDate::Parse(day), language));
    if (std::getenv("LEXORA_PIN_DAILY")) {
        std::ofstream(kFixture) << now.dump(1) << "\n";
        GTEST_SKIP() << "recorded " << kFixture;
    }
    const json pinned = json::parse(ReadAll(kFixture));
    ASSERT_EQ(pinned.size(), now.size());
    for (size_t i = 0; i < now.size(); ++i) {
        SCOPED_TRACE(pinned[i]["date"].dump() + " language " + pinned[i]["language"].dump());
        EXPECT_EQ(now[i], pinned[i]);
        // A full daily board: 10 x 10 and every one of its 9 words placed.
        EXPECT_EQ(now[i]["rows"].size(), 10u);
        EXPECT_EQ(now[i]["placements"].size(), 9u);
    }
}

TEST(DailyBoard, EachDayAndLanguageHasItsOwnSeedAndWords) {
    const CalendarDate day = *CalendarDate::Parse("2026-12-25");
    std::set<std::uint64_t> seeds;
    for (int d = 0; d < 400; ++d)
        for (int language = 0; language < 3; ++language) {
            const std::uint64_t s = DailyBoard::Seed(day.AddDays(d), language);
            EXPECT_NE(s, 0u);
            seeds.insert(s);
        }
    EXPECT_EQ(seeds.size(), 1200u);
    // The same request twice is the same board; the next day is another.
    EXPECT_EQ(DailyOf(day, 0), DailyOf(day, 0));
    EXPECT_NE(DailyOf(day, 0)["rows"], DailyOf(day.AddDays(1), 0)["rows"]);
}

TEST(DailyBoard, ThemesComeRoundEveryCategoryAndNeverTwoDaysRunning) {
    for (size_t n : {2u, 3u, 11u}) {
        SCOPED_TRACE(n);
        const CalendarDate start = *CalendarDate::FromDays(0);
        size_t previous = n;
        for (int d = 0; d < 3000; ++d) {
            const size_t c = DailyBoard::CategoryOfTheDay(start.AddDays(d), n);
            ASSERT_LT(c, n);
            ASSERT_NE(c, previous) << "day " << d;
            previous = c;
        }
        // Each block of n days (from day 0) plays every category once.
        for (int block = 0; block < 50; ++block) {
            std::set<size_t> seen;
            for (size_t i = 0; i < n; ++i)
                seen.insert(DailyBoard::CategoryOfTheDay(
                    start.AddDays(block * static_cast<int>(n) + static_cast<int>(i)), n));
            ASSERT_EQ(seen.size(), n);
        }
    }
    EXPECT_EQ(DailyBoard::CategoryOfTheDay(*CalendarDate::Parse("2026-12-25"), 1), 0u);
}

TEST(DailyBoard, TheRequestIsCountedNotTimed) {
    DifficultyInfo normal{"normal", 10, 10, 9, 10, 0, 0};
    const BoardConfig config = DailyBoard::Request(
        *CalendarDate::Parse("2026-12-25"), 0, normal,
        {"CAT", "HORSE", "ELEPHANTS", "DOG", "TIGER", "OWL", "HIPPOPOTAMUS"}, {}, "abc");
    EXPECT_EQ(config.maxAttempts, DailyBoard::kAttempts);
    EXPECT_NE(config.seed, 0u);
    EXPECT_EQ(config.rowSize, 10);
    // HIPPOPOTAMUS does not fit a row of 10; the others all go in, longest first by groups.
    std::set<std::u16string> words(config.words.begin(), config.words.end());
    EXPECT_EQ(words,
              (std::set<std::u16string>{u"CAT", u"HORSE", u"ELEPHANTS", u"DOG", u"TIGER", u"OWL"}));
    EXPECT_EQ(config.words.front(), u"ELEPHANTS");
}

}  // namespace
}  // namespace lexora
