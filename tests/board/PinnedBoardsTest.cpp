// The generator must keep making exactly the boards it made before it was reworked for speed: the
// same seed gives the same random draws, so the same decisions, so the same board. The fixture was
// recorded with the board tool (fixtures/pin_boards.py) from requests in English, Korean and
// Japanese, Quiz, Tutorial and filter-heavy ones. Requests that would run into the time budget use
// a budget of 0 ms, which allows exactly one attempt, so every pin is deterministic.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/BoardCreator.h"
#include "board/BoardTestSupport.h"
#include "board/Utf16.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

using nlohmann::json;
using testing::U8;

// value() throws when the text is not valid UTF-8, so a damaged fixture stops the test instead of
// giving an empty word.
std::u16string U16(const json& value) {
    return Utf16::FromUtf8(value.get<std::string>()).value();
}

std::vector<std::u16string> U16List(const json& value) {
    std::vector<std::u16string> out;
    for (const json& v : value) out.push_back(U16(v));
    return out;
}

// If the file cannot be opened the text stays empty and json::parse throws, so a missing fixture
// cannot pass as a list without pins.
json LoadPins() {
    std::ifstream in(std::string(LEXORA_SOURCE_DIR) + "/tests/board/fixtures/pinned_boards.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// The sizes and the seed are read with at(), which throws when they are absent. Other fields are
// set only when the request has them, so BoardConfig's own defaults apply otherwise. A changed
// default can therefore change what a pin asks for.
BoardConfig ConfigOf(const json& request) {
    BoardConfig config;
    config.rowSize = request.at("rowSize").get<std::int32_t>();
    config.columnSize = request.at("columnSize").get<std::int32_t>();
    config.modeName = request.value("modeName", "Classic");
    // Read as an unsigned 64-bit value, because a narrower type would cut large seeds and so ask
    // for a different board.
    config.seed = request.at("seed").get<std::uint64_t>();
    if (request.contains("words")) config.words = U16List(request["words"]);
    if (request.contains("words_question"))
        config.words_question = U16List(request["words_question"]);
    if (request.contains("filterWords")) config.filterWords = U16List(request["filterWords"]);
    if (request.contains("randomCharacters"))
        config.randomCharacters = U16(request["randomCharacters"]);
    if (request.contains("algoTimeoutInMilliseconds"))
        config.algoTimeoutInMilliseconds = request["algoTimeoutInMilliseconds"].get<std::int64_t>();
    return config;
}

// Each field is required here: at() throws on a missing one, so an incomplete record cannot be
// compared as if it held defaults.
Board BoardOf(const json& recorded) {
    Board board;
    board.rowSize = recorded.at("rowSize").get<std::int32_t>();
    board.columnSize = recorded.at("columnSize").get<std::int32_t>();
    board.boardCharacters = U16List(recorded.at("boardCharacters"));
    board.usedWords = U16List(recorded.at("usedWords"));
    board.usedQuestions = U16List(recorded.at("usedQuestions"));
    for (const json& p : recorded.at("wordPlacements")) {
        WordPlacement placement;
        placement.word = U16(p.at("word"));
        placement.startingPosition = Position(p.at("startingPosition").at("row").get<int>(),
                                              p.at("startingPosition").at("col").get<int>());
        placement.verticalDirection = p.at("verticalDirection").get<int>();
        placement.horizontalDirection = p.at("horizontalDirection").get<int>();
        board.wordPlacements.push_back(placement);
    }
    return board;
}

// The tool prints a message repeated in every attempt once, with its count.
std::vector<std::string> RecordedMessages(const json& pin) {
    std::vector<std::string> out;
    for (const json& line : pin.at("messages")) {
        std::string text = line.get<std::string>();
        int times = 1;
        // Searching from the end leaves an earlier parenthesis in the message alone. Both tests
        // must hold, so a message that merely contains " (" is kept whole with a count of 1.
        if (const auto open = text.rfind(" (");
            open != std::string::npos && text.ends_with(" times)")) {
            // stoi stops at the first character that is no digit: for "text (3 times)" it reads "3
            // times)" and gives 3. The count must be read before resize cuts it off, leaving
            // "text".
            times = std::stoi(text.substr(open + 2));
            text.resize(open);
        }
        // The copies stand next to each other, so "text (3 times)" becomes three equal entries in
        // a row.
        out.insert(out.end(), static_cast<size_t>(times), text);
    }
    return out;
}

TEST(PinnedBoards, SameSeedMakesTheRecordedBoard) {
    const json pins = LoadPins();
    // The loop below would pass on an empty list, so a fixture that lost its pins has to fail
    // here.
    ASSERT_GE(pins.size(), 30u);
    for (const json& pin : pins) {
        SCOPED_TRACE(pin.at("name").get<std::string>());
        const json& request = pin.at("request");
        const BoardConfig config = ConfigOf(request);

        // Created anew for each pin and before the generator runs, so that the lines read
        // afterwards belong to this request.
        LogCapture log;
        BoardCreator::Stats stats;
        const std::optional<Board> board = request.value("tutorial", false)
                                               ? BoardCreator::TutorialGenerateBoard(config, &stats)
                                               : BoardCreator::GenerateBoard(config, &stats);
        std::vector<std::string> messages;
        for (const LogLine& line : log.Lines()) messages.push_back(line.text);
        // Compared as whole lists, so order and number of messages count too. This comes before
        // the null check, so requests that yield no board have their messages checked as well.
        EXPECT_EQ(messages, RecordedMessages(pin));

        // A null board records that the request yields none. There is then nothing to compare, and
        // the attempts are not checked.
        if (pin.at("board").is_null()) {
            EXPECT_FALSE(board);
            continue;
        }
        // Guards the dereferences below. A failed ASSERT leaves the whole test, so the pins after
        // this one are not run.
        ASSERT_TRUE(board);
        EXPECT_EQ(stats.attempts, pin.at("attempts").get<int>());
        const Board expected = BoardOf(pin.at("board"));
        EXPECT_EQ(board->usedWords, expected.usedWords);
        EXPECT_EQ(board->usedQuestions, expected.usedQuestions);
        EXPECT_EQ(board->wordPlacements, expected.wordPlacements);
        // The sizes must agree before the loop indexes both boards by the same row.
        ASSERT_EQ(board->boardCharacters.size(), expected.boardCharacters.size());
        for (size_t row = 0; row < expected.boardCharacters.size(); ++row)
            EXPECT_EQ(U8(board->boardCharacters[row]), U8(expected.boardCharacters[row]))
                << "row " << row;
        // The checks above show which part differs; this one compares the boards as a whole,
        // through Board's own equality.
        EXPECT_EQ(*board, expected);
    }
}

}  // namespace
}  // namespace lexora
