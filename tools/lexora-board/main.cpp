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
// so it refuses what no game board needs and what would keep it busy for minutes (the limits are
// in BoardRequest.cpp). Text from the request or the command line is quoted back with anything
// unprintable escaped.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BoardRequest.h"
#include "board/BoardCreator.h"
#include "board/Utf16.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// Output keeps the fields in the order the records list them.
using ordered = nlohmann::ordered_json;

constexpr long kMostRepeats = 10'000'000;
constexpr int kMostThreads = 256;

// A bad command line or request: one line on standard error, exit status 2.
struct BadInput {
    std::string message;
};

// Reads at most kLargestBoardRequest bytes; a longer input (or an endless one such as /dev/zero) is
// refused rather than read into memory.
std::string ReadAll(std::istream& in, const std::string& what) {
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kLargestBoardRequest) {
            throw BadInput{what + " is larger than " + std::to_string(kLargestBoardRequest >> 20) +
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
        throw BadInput{"cannot read " + Quoted(*path) + ": it is a directory"};
    }
    std::ifstream file(*path, std::ios::binary);
    if (!file) throw BadInput{"cannot read " + Quoted(*path) + ": " + std::strerror(errno)};
    return ReadAll(file, "the request " + Quoted(*path));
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
void MakeBoards(const BoardRequest& request, long first, long step, long repeat, Tally& tally) {
    BoardRequest one = request;
    for (long i = first; i < repeat; i += step) {
        if (request.config.seed != 0)
            one.config.seed = request.config.seed + static_cast<std::uint64_t>(i);
        BoardCreator::Stats stats;
        const std::optional<Board> board = MakeBoard(one, &stats);
        tally.attempts += stats.attempts;
        if (!board) {
            ++tally.failed;
            continue;
        }
        tally.times.push_back(stats.elapsedMicroseconds);
        tally.allPlaced += board->usedWords.size() == request.config.words.size();
    }
}

int Run(const BoardRequest& request, long repeat, int threads) {
    std::optional<Messages> messages(std::in_place);
    if (repeat == 0) {
        BoardCreator::Stats stats;
        const std::optional<Board> board = MakeBoard(request, &stats);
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
                       Quoted(text)};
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
            throw BadInput{"unexpected argument " + Quoted(arg)};
        }
    }
    if (threads > 0 && repeat == 0) throw BadInput{"--threads needs --repeat"};
    std::string error;
    const std::optional<BoardRequest> request = ParseBoardRequest(ReadRequest(path), &error);
    if (!request) throw BadInput{error};
    return Run(*request, repeat, threads);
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
