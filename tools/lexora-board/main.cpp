// lexora-board: makes boards from the command line.
//
//   lexora-board [request.json] [--repeat N]
//
// Reads one board request (a JSON object with the BoardConfig field names, plus modeName, tutorial
// and seed) from the file or standard input and prints the board as JSON. With --repeat N it makes
// N boards (seeds seed, seed + 1, ... when a seed is given) and prints a timing summary instead.
// Exit status: 0 board(s) made, 1 no board could be made (the generator's message on standard
// error), 2 bad command line or request.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardCreator.h"
#include "board/Utf16.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

using nlohmann::json;
// Output keeps the fields in the order the records list them.
using ordered = nlohmann::ordered_json;

struct Request {
    BoardConfig config;
    bool tutorial = false;
};

// A bad request or command line: one line on standard error, exit status 2.
struct BadInput {
    std::string message;
};

constexpr int kLargestSide = 1000;

std::u16string Text(const json& value, const std::string& field) {
    if (!value.is_string()) throw BadInput{"field \"" + field + "\" must be a string"};
    std::string error;
    std::optional<std::u16string> text = Utf16::FromUtf8(value.get<std::string>(), &error);
    if (!text) throw BadInput{"field \"" + field + "\": " + error};
    // A cell holds one UTF-16 code unit, so a character beyond U+FFFF cannot stand in the grid.
    for (char16_t c : *text) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            throw BadInput{"field \"" + field +
                           "\" holds a character beyond U+FFFF, which no cell can hold"};
        }
    }
    return *text;
}

std::vector<std::u16string> TextList(const json& value, const std::string& field) {
    if (!value.is_array()) throw BadInput{"field \"" + field + "\" must be an array of strings"};
    std::vector<std::u16string> out;
    for (size_t i = 0; i < value.size(); ++i)
        out.push_back(Text(value[i], field + "[" + std::to_string(i) + "]"));
    return out;
}

std::int64_t Integer(const json& value, const std::string& field, std::int64_t lo,
                     std::int64_t hi) {
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi) &&
                                   static_cast<std::int64_t>(value.get<std::uint64_t>()) >= lo
                             : value.is_number_integer() && value.get<std::int64_t>() >= lo &&
                                   value.get<std::int64_t>() <= hi;
    if (!inRange) {
        throw BadInput{"field \"" + field + "\" must be an integer from " + std::to_string(lo) +
                       " to " + std::to_string(hi)};
    }
    return value.get<std::int64_t>();
}

Request ParseRequest(const std::string& text) {
    json in;
    try {
        in = json::parse(text);
    } catch (const json::parse_error& e) {
        throw BadInput{std::string("the request is not valid JSON: ") + e.what()};
    }
    if (!in.is_object()) throw BadInput{"the request must be a JSON object"};

    Request request;
    BoardConfig& config = request.config;
    config.modeName = "Classic";
    bool hasRows = false, hasColumns = false;
    for (const auto& [key, value] : in.items()) {
        if (key == "rowSize") {
            config.rowSize = static_cast<std::int32_t>(Integer(value, key, 1, kLargestSide));
            hasRows = true;
        } else if (key == "columnSize") {
            config.columnSize = static_cast<std::int32_t>(Integer(value, key, 1, kLargestSide));
            hasColumns = true;
        } else if (key == "words") {
            config.words = TextList(value, key);
        } else if (key == "words_question") {
            config.words_question = TextList(value, key);
        } else if (key == "filterWords") {
            config.filterWords = TextList(value, key);
        } else if (key == "randomCharacters") {
            config.randomCharacters = Text(value, key);
        } else if (key == "algoTimeoutInMilliseconds") {
            config.algoTimeoutInMilliseconds = Integer(value, key, 0, 3'600'000);
        } else if (key == "modeName") {
            if (!value.is_string()) throw BadInput{"field \"modeName\" must be a string"};
            config.modeName = value.get<std::string>();
        } else if (key == "tutorial") {
            if (!value.is_boolean()) throw BadInput{"field \"tutorial\" must be true or false"};
            request.tutorial = value.get<bool>();
        } else if (key == "seed") {
            if (!value.is_number_unsigned())
                throw BadInput{"field \"seed\" must be a non-negative integer"};
            config.seed = value.get<std::uint64_t>();
        } else {
            throw BadInput{"unknown field \"" + key + "\""};
        }
    }
    if (!hasRows) throw BadInput{"field \"rowSize\" is missing"};
    if (!hasColumns) throw BadInput{"field \"columnSize\" is missing"};
    if (config.modeName == "Quiz" && config.words_question.size() < config.words.size()) {
        throw BadInput{"field \"words_question\" must hold a question for each of the " +
                       std::to_string(config.words.size()) + " words in Quiz mode"};
    }
    return request;
}

std::string Utf8(const std::u16string& text) {
    // Input was checked to be single code units, so this cannot fail.
    return Utf16::ToUtf8(text).value_or("");
}

ordered TextArray(const std::vector<std::u16string>& list) {
    ordered out = ordered::array();
    for (const auto& t : list) out.push_back(Utf8(t));
    return out;
}

ordered BoardJson(const Board& board, const BoardCreator::Stats& stats, size_t wordsAsked) {
    ordered placements = ordered::array();
    for (const WordPlacement& p : board.wordPlacements) {
        placements.push_back({{"word", Utf8(p.word)},
                              {"startingPosition",
                               {{"row", p.startingPosition.row}, {"col", p.startingPosition.col}}},
                              {"verticalDirection", p.verticalDirection},
                              {"horizontalDirection", p.horizontalDirection}});
    }
    return {{"rowSize", board.rowSize},
            {"columnSize", board.columnSize},
            {"boardCharacters", TextArray(board.boardCharacters)},
            {"usedWords", TextArray(board.usedWords)},
            {"usedQuestions", TextArray(board.usedQuestions)},
            {"wordPlacements", placements},
            {"stats",
             {{"attempts", stats.attempts},
              {"elapsedMicroseconds", stats.elapsedMicroseconds},
              {"wordsPlaced", board.usedWords.size()},
              {"wordsAsked", wordsAsked}}}};
}

// Collects the generator's messages so that a warning repeated in every attempt is printed once,
// with its count, instead of thousands of times.
class Messages {
  public:
    Messages() {
        previous = Log::SetSink([this](const LogLine& line) {
            auto it = std::find_if(lines.begin(), lines.end(),
                                   [&](const auto& l) { return l.first == line.text; });
            if (it == lines.end()) {
                lines.emplace_back(line.text, 1);
            } else {
                ++it->second;
            }
        });
    }
    ~Messages() {
        Log::SetSink(std::move(previous));
        for (const auto& [text, count] : lines) {
            if (count == 1) {
                std::fprintf(stderr, "%s\n", text.c_str());
            } else {
                std::fprintf(stderr, "%s (%d times)\n", text.c_str(), count);
            }
        }
    }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

  private:
    std::vector<std::pair<std::string, int>> lines;  // Log's sink is called under its own lock
    Log::Sink previous;
};

std::optional<Board> Make(const Request& request, BoardCreator::Stats& stats) {
    return request.tutorial ? BoardCreator::TutorialGenerateBoard(request.config, &stats)
                            : BoardCreator::GenerateBoard(request.config, &stats);
}

double Median(std::vector<std::int64_t> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? static_cast<double>(values[n / 2]) : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Nearest rank: the smallest value that at least 99% of the values do not exceed.
double P99(std::vector<std::int64_t> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
    return static_cast<double>(values[std::max<size_t>(rank, 1) - 1]);
}

int Run(const Request& request, long repeat) {
    Messages messages;
    if (repeat == 0) {
        BoardCreator::Stats stats;
        const std::optional<Board> board = Make(request, stats);
        if (!board) {
            std::cout << "null\n";
            return 1;
        }
        std::cout << BoardJson(*board, stats, request.config.words.size()).dump(2) << "\n";
        return 0;
    }

    std::vector<std::int64_t> times;
    long allPlaced = 0, failed = 0, attempts = 0;
    for (long i = 0; i < repeat; ++i) {
        Request one = request;
        if (request.config.seed != 0)
            one.config.seed = request.config.seed + static_cast<std::uint64_t>(i);
        BoardCreator::Stats stats;
        const std::optional<Board> board = Make(one, stats);
        attempts += stats.attempts;
        if (!board) {
            ++failed;
            continue;
        }
        times.push_back(stats.elapsedMicroseconds);
        allPlaced += board->usedWords.size() == request.config.words.size();
    }
    const ordered summary = {{"boards", times.size()},
                             {"failedBoards", failed},
                             {"medianMicroseconds", Median(times)},
                             {"p99Microseconds", P99(times)},
                             {"allPlacedShare", static_cast<double>(allPlaced) / repeat},
                             {"meanAttempts", static_cast<double>(attempts) / repeat}};
    std::cout << summary.dump(2) << "\n";
    return failed ? 1 : 0;
}

int Main(int argc, char** argv) {
    std::optional<std::string> path;
    long repeat = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << "usage: lexora-board [request.json] [--repeat N]\n";
            return 0;
        }
        if (arg == "--repeat") {
            if (i + 1 >= argc) throw BadInput{"--repeat needs a count"};
            const std::string count = argv[++i];
            char* end = nullptr;
            repeat = std::strtol(count.c_str(), &end, 10);
            if (count.empty() || *end != '\0' || repeat < 1 || repeat > 10'000'000)
                throw BadInput{"--repeat needs a count from 1 to 10000000, not \"" + count + "\""};
        } else if (!path && (arg.empty() || arg[0] != '-' || arg == "-")) {
            path = arg;
        } else {
            throw BadInput{"unexpected argument \"" + arg + "\""};
        }
    }

    std::string text;
    if (!path || *path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream file(*path, std::ios::binary);
        if (!file) throw BadInput{"cannot read \"" + *path + "\""};
        text.assign(std::istreambuf_iterator<char>(file), {});
    }
    return Run(ParseRequest(text), repeat);
}

}  // namespace
}  // namespace lexora

int main(int argc, char** argv) {
    try {
        return lexora::Main(argc, argv);
    } catch (const lexora::BadInput& bad) {
        std::fprintf(stderr, "lexora-board: %s\n", bad.message.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lexora-board: %s\n", e.what());
        return 2;
    }
}
