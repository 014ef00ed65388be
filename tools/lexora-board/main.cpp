// lexora-board: makes boards from the command line.
//
//   lexora-board [request.json] [--repeat N [--threads T]]
//
// Reads one board request (a JSON object with the BoardConfig field names, plus modeName, tutorial
// and seed) from the file or standard input and prints the board as JSON. With --repeat N it makes
// N boards (seeds seed, seed + 1, ... when a seed is given) and prints a timing summary instead;
// --threads T makes them on T threads at once and adds the boards made per second.
// Exit status: 0 board(s) made, 1 no board could be made (null on standard output, the
// generator's message on standard error), 2 bad command line or request (one line on standard
// error).
//
// The game's generator takes whatever the game hands it; this tool takes requests from anywhere,
// so it refuses what no game board needs and what would keep it busy for minutes: see Limits.
// Text from the request or the command line is quoted back with anything unprintable escaped.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/BoardCreator.h"
#include "board/Utf16.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {
namespace {

using nlohmann::json;
// Output keeps the fields in the order the records list them.
using ordered = nlohmann::ordered_json;

// Limits: far beyond any board of the game (at most 15 x 15 with 20 words and a filter list of a
// hundred words), and small enough that one attempt at the largest request stays within seconds.
constexpr int kLargestSide = 50;
constexpr size_t kMostWords = 200;
constexpr size_t kLongestWord = 50;  // characters, spaces included
constexpr size_t kMostFilterWords = 1000;
constexpr size_t kLongestQuestion = 1000;
constexpr size_t kLargestAlphabet = 1024;
constexpr size_t kLongestModeName = 64;
constexpr std::int64_t kLongestBudget = 3'600'000;  // milliseconds
constexpr long kMostRepeats = 10'000'000;
constexpr int kMostThreads = 256;
constexpr size_t kLargestRequest = 1 << 20;  // bytes

struct Request {
    BoardConfig config;
    bool tutorial = false;
};

// A bad request or command line: one line on standard error, exit status 2.
struct BadInput {
    std::string message;
};

std::string Hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Text from outside, fit to print inside double quotes on one line: quotes and backslashes
// escaped, control characters as \u00XX, bytes that are not UTF-8 as \xXX.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::optional<std::u32string> decoded =
            lead >= 0x80 && lead < 0xC2 ? std::nullopt : Utf8::Decode(text.substr(i, length));
        if (!decoded || decoded->size() != 1) {
            out += "\\x" + Hex(lead, 2);
            ++i;
            continue;
        }
        const char32_t c = (*decoded)[0];
        if (c == U'"' || c == U'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (IsControl(c)) {
            out += "\\u" + Hex(static_cast<unsigned>(c), 4);
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out + "\"";
}

std::string Field(const std::string& name) {
    return "field \"" + name + "\"";
}

std::u16string Text(const json& value, const std::string& field, size_t longest) {
    if (!value.is_string()) throw BadInput{Field(field) + " must be a string"};
    std::string error;
    std::optional<std::u16string> text = Utf16::FromUtf8(value.get<std::string>(), &error);
    if (!text) throw BadInput{Field(field) + ": " + error};
    for (size_t i = 0; i < text->size(); ++i) {
        const char16_t c = (*text)[i];
        // A cell holds one UTF-16 code unit, so a character beyond U+FFFF cannot stand in the
        // grid.
        if (c >= 0xD800 && c <= 0xDFFF) {
            throw BadInput{Field(field) +
                           " holds a character beyond U+FFFF, which no cell can hold"};
        }
        // A NUL or an escape sequence in a cell would print as nothing or as terminal commands.
        if (IsControl(c)) {
            throw BadInput{Field(field) + " holds the control character U+" + Hex(c, 4) +
                           " at character " + std::to_string(i + 1) +
                           "; only printable characters are allowed"};
        }
    }
    if (text->size() > longest) {
        throw BadInput{Field(field) + " is " + std::to_string(text->size()) +
                       " characters long; at most " + std::to_string(longest) + " are allowed"};
    }
    return *text;
}

std::vector<std::u16string> TextList(const json& value, const std::string& field, size_t most,
                                     size_t longest) {
    if (!value.is_array()) throw BadInput{Field(field) + " must be an array of strings"};
    if (value.size() > most) {
        throw BadInput{Field(field) + " holds " + std::to_string(value.size()) +
                       " entries; at most " + std::to_string(most) + " are allowed"};
    }
    std::vector<std::u16string> out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i)
        out.push_back(Text(value[i], field + "[" + std::to_string(i) + "]", longest));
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
        throw BadInput{Field(field) + " must be an integer from " + std::to_string(lo) + " to " +
                       std::to_string(hi)};
    }
    return value.get<std::int64_t>();
}

// The parser's own words without its exception tag, and with the input it quotes made printable.
std::string ParserMessage(const json::exception& e) {
    std::string text = e.what();
    if (text.starts_with("[json.exception.")) {
        const size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    const std::string quoted = Quote(text);
    return quoted.substr(1, quoted.size() - 2);
}

Request ParseRequest(const std::string& text) {
    json in;
    try {
        in = json::parse(text);
    } catch (const json::parse_error& e) {
        throw BadInput{"the request is not valid JSON: " + ParserMessage(e)};
    } catch (const json::out_of_range& e) {
        // Only a number beyond every integer and double type gets here, e.g. 1e400.
        throw BadInput{"the request holds a number too large to read (" + ParserMessage(e) + ")"};
    } catch (const json::exception& e) {
        throw BadInput{"the request cannot be read: " + ParserMessage(e)};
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
            config.words = TextList(value, key, kMostWords, kLongestWord);
        } else if (key == "words_question") {
            config.words_question = TextList(value, key, kMostWords, kLongestQuestion);
        } else if (key == "filterWords") {
            config.filterWords = TextList(value, key, kMostFilterWords, kLongestWord);
        } else if (key == "randomCharacters") {
            config.randomCharacters = Text(value, key, kLargestAlphabet);
        } else if (key == "algoTimeoutInMilliseconds") {
            config.algoTimeoutInMilliseconds = Integer(value, key, 0, kLongestBudget);
        } else if (key == "modeName") {
            const std::u16string name = Text(value, key, kLongestModeName);
            config.modeName = Utf16::ToUtf8(name).value_or("");
        } else if (key == "tutorial") {
            if (!value.is_boolean()) throw BadInput{Field(key) + " must be true or false"};
            request.tutorial = value.get<bool>();
        } else if (key == "seed") {
            if (!value.is_number_unsigned())
                throw BadInput{Field(key) + " must be a non-negative integer"};
            config.seed = value.get<std::uint64_t>();
        } else {
            throw BadInput{"unknown field " + Quote(key)};
        }
    }
    if (!hasRows) throw BadInput{Field("rowSize") + " is missing"};
    if (!hasColumns) throw BadInput{Field("columnSize") + " is missing"};
    if (config.modeName == "Quiz" && config.words_question.size() < config.words.size()) {
        throw BadInput{Field("words_question") + " must hold a question for each of the " +
                       std::to_string(config.words.size()) + " words in Quiz mode"};
    }
    return request;
}

// Reads at most kLargestRequest bytes; a longer input (or an endless one such as /dev/zero) is
// refused rather than read into memory.
std::string ReadAll(std::istream& in, const std::string& what) {
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kLargestRequest) {
            throw BadInput{what + " is larger than " + std::to_string(kLargestRequest >> 20) +
                           " MiB"};
        }
    }
    if (in.bad()) throw BadInput{"cannot read " + what};
    return text;
}

std::string ReadRequest(const std::optional<std::string>& path) {
    if (!path || *path == "-") return ReadAll(std::cin, "the request");
    std::error_code error;
    if (std::filesystem::is_directory(*path, error)) {
        throw BadInput{"cannot read " + Quote(*path) + ": it is a directory"};
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) throw BadInput{"cannot read " + Quote(*path) + ": " + std::strerror(errno)};
    return ReadAll(file, "the request " + Quote(*path));
}

std::string Utf8Of(const std::u16string& text) {
    // Input was checked to be single code units, so this cannot fail.
    return Utf16::ToUtf8(text).value_or("");
}

ordered TextArray(const std::vector<std::u16string>& list) {
    ordered out = ordered::array();
    for (const auto& t : list) out.push_back(Utf8Of(t));
    return out;
}

ordered BoardJson(const Board& board, const BoardCreator::Stats& stats, size_t wordsAsked) {
    ordered placements = ordered::array();
    for (const WordPlacement& p : board.wordPlacements) {
        placements.push_back({{"word", Utf8Of(p.word)},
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
                std::fprintf(stderr, "%s (%ld times)\n", text.c_str(), count);
            }
        }
    }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

  private:
    std::vector<std::pair<std::string, long>> lines;  // Log's sink is called under its own lock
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

struct Tally {
    std::vector<std::int64_t> times;
    long allPlaced = 0;
    long failed = 0;
    long attempts = 0;
};

// Boards first, first + step, ... below repeat, each with its own seed when the request has one.
void MakeBoards(const Request& request, long first, long step, long repeat, Tally& tally) {
    Request one = request;
    for (long i = first; i < repeat; i += step) {
        if (request.config.seed != 0)
            one.config.seed = request.config.seed + static_cast<std::uint64_t>(i);
        BoardCreator::Stats stats;
        const std::optional<Board> board = Make(one, stats);
        tally.attempts += stats.attempts;
        if (!board) {
            ++tally.failed;
            continue;
        }
        tally.times.push_back(stats.elapsedMicroseconds);
        tally.allPlaced += board->usedWords.size() == request.config.words.size();
    }
}

int Run(const Request& request, long repeat, int threads) {
    std::optional<Messages> messages(std::in_place);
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

    Tally tally;
    const auto began = std::chrono::steady_clock::now();
    if (threads == 0) {
        MakeBoards(request, 0, 1, repeat, tally);
    } else {
        std::vector<Tally> tallies(static_cast<size_t>(threads));
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back(MakeBoards, std::cref(request), t, threads, repeat,
                                 std::ref(tallies[static_cast<size_t>(t)]));
        }
        for (std::thread& worker : workers) worker.join();
        for (const Tally& t : tallies) {
            tally.times.insert(tally.times.end(), t.times.begin(), t.times.end());
            tally.allPlaced += t.allPlaced;
            tally.failed += t.failed;
            tally.attempts += t.attempts;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    // A board that could not be made fails the request, as it does without --repeat.
    if (tally.failed > 0) {
        messages.reset();  // the generator's reasons first
        std::cout << "null\n";
        std::fprintf(stderr, "lexora-board: %ld of %ld boards could not be made\n", tally.failed,
                     repeat);
        return 1;
    }
    ordered summary = {{"boards", tally.times.size()},
                       {"failedBoards", tally.failed},
                       {"medianMicroseconds", Median(tally.times)},
                       {"p99Microseconds", P99(tally.times)},
                       {"allPlacedShare", static_cast<double>(tally.allPlaced) / repeat},
                       {"meanAttempts", static_cast<double>(tally.attempts) / repeat}};
    if (threads > 0) {
        summary["threads"] = threads;
        summary["wallSeconds"] = seconds;
        summary["boardsPerSecond"] = seconds > 0 ? static_cast<double>(repeat) / seconds : 0.0;
    }
    std::cout << summary.dump(2) << "\n";
    return 0;
}

// A count of plain decimal digits from 1 to most: no sign, no spaces, no exponent.
long Count(const std::string& option, const std::string& text, long most) {
    const bool digits =
        !text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const long value = digits ? std::stol(text) : 0;
    if (value < 1 || value > most) {
        throw BadInput{option + " needs a count from 1 to " + std::to_string(most) + ", not " +
                       Quote(text)};
    }
    return value;
}

int Main(int argc, char** argv) {
    std::optional<std::string> path;
    long repeat = 0;
    int threads = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << "usage: lexora-board [request.json] [--repeat N [--threads T]]\n";
            return 0;
        }
        if (arg == "--repeat" || arg == "--threads") {
            if (i + 1 >= argc) throw BadInput{arg + " needs a count"};
            if (arg == "--repeat") {
                repeat = Count(arg, argv[++i], kMostRepeats);
            } else {
                threads = static_cast<int>(Count(arg, argv[++i], kMostThreads));
            }
        } else if (!path && (arg.empty() || arg[0] != '-' || arg == "-")) {
            path = arg;
        } else {
            throw BadInput{"unexpected argument " + Quote(arg)};
        }
    }
    if (threads > 0 && repeat == 0) throw BadInput{"--threads needs --repeat"};
    return Run(ParseRequest(ReadRequest(path)), repeat, threads);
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
