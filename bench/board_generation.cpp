// Time to a delivered board, in English, Korean and Japanese, for every Challenge and Quiz level,
// the three Classic difficulties, and a 15 x 15 board with 20 words.
//
// Each benchmark row makes kRequests boards with the row's board size, word count and longest
// word, words chosen the way the game chooses them from the category lists, the game's filter list
// and filler alphabet. Counters per row: median and 99th-percentile microseconds, attempts per
// board, the share of boards holding every word, the share that did so on the first attempt, heap
// allocations per board, and heap allocations inside the attempt loop.
//
// The attempt loop is watched through the generator's stopwatch: it is read once before the first
// attempt and once before each later one, so allocations between the first and the last reading
// were made by attempts. The "Probe" rows ask for a word that never fits, so every board runs many
// attempts until its small budget is spent; their times measure the budget, not the generator.
//
//   --summary FILE   also write one tab-separated line per row (for
//   bench/compare_board_generation.sh)
//
// Only BoardCreator::GenerateBoard(config, stats, clock) is used, so the same file builds against
// older generators for a side-by-side run.
//
// Word lists come from assets/words/<lang>/*.txt (every category file, not the Tutorial) and
// assets/words/filter.txt; bench/data/ holds stand-ins for when those are missing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardCreator.h"
#include "board/Utf16.h"
#include "content/FillerAlphabet.h"

// Every heap allocation of the process is counted. The replacements pair malloc with free
// throughout, which the compiler cannot see across the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace lexora {
namespace {

namespace fs = std::filesystem;

constexpr int kRequests = 500;

struct Row {
    std::string table;  // "Challenge", "Quiz", "Classic", "Board" or "Probe"
    std::string name;   // level number, difficulty or description
    int side;
    int words;
    int shortest;  // letters, spaces not counted
    int longest;
    std::string modeName;
    std::int64_t budget = 2000;
};

// Six groups of five rows; the board and the longest word grow by one per group.
std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const char* table : {"Challenge", "Quiz"}) {
        for (int r = 0; r < 30; ++r) {
            const int g = r / 5;
            const bool quiz = std::string(table) == "Quiz";
            char name[8];
            std::snprintf(name, sizeof name, "%02d", r);
            rows.push_back({table, name, 7 + g, quiz ? 5 : 4 + g, 1, 6 + g, table});
        }
    }
    rows.push_back({"Classic", "easy", 8, 6, 6, 8, "Classic"});
    rows.push_back({"Classic", "normal", 10, 8, 1, 10, "Classic"});
    rows.push_back({"Classic", "hard", 12, 9, 1, 11, "Classic"});
    rows.push_back({"Board", "15x15-20", 15, 20, 1, 15, "Classic"});
    // A 9 x 9 board asked for a 10-letter word as well: never complete, so 2 ms of attempts.
    rows.push_back({"Probe", "never-complete", 9, 6, 1, 9, "Classic", 2});
    return rows;
}

struct LanguageData {
    const char* code;
    int index;
    std::vector<std::u16string> words;
    std::vector<std::u16string> filterWords;
    std::u16string letters;
    std::string source;
};

std::vector<std::u16string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::u16string> lines;
    std::string line;
    while (std::getline(text, line)) {
        std::erase(line, '\r');
        if (line.empty()) continue;
        if (auto u16 = Utf16::FromUtf8(line)) lines.push_back(*u16);
    }
    return lines;
}

std::u16string Lower(std::u16string s) {
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return s;
}

size_t Letters(const std::u16string& word) {
    return word.size() - static_cast<size_t>(std::count(word.begin(), word.end(), u' '));
}

// The filler alphabet of the language with this index (0 English, 1 Korean, 2 Japanese), in
// whichever form the content layer asks for it: older trees' FillerAlphabet takes the bare index,
// today's a Language, and this file builds against both.
template <typename Index>
std::string FillerOf(const std::string& (*alphabet)(Index), int index) {
    return alphabet(static_cast<Index>(index));
}

LanguageData Load(const char* code, int index) {
    LanguageData language{
        code, index, {}, {}, Utf16::FromUtf8(FillerOf(&FillerAlphabet, index)).value_or(u""), ""};
    const fs::path root = fs::path(LEXORA_SOURCE_DIR);
    const fs::path folder = root / "assets" / "words" / code;
    if (fs::is_directory(folder)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".txt" && entry.path().stem() != "tutorial")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            for (auto& w : ReadLines(f)) language.words.push_back(std::move(w));
        language.source = "assets/words/" + std::string(code);
    }
    if (language.words.empty()) {
        language.words =
            ReadLines(root / "bench" / "data" / ("words_" + std::string(code) + ".txt"));
        language.source = "bench/data";
    }
    const fs::path filter = root / "assets" / "words" / "filter.txt";
    language.filterWords =
        ReadLines(fs::exists(filter) ? filter : root / "bench" / "data" / "filter.txt");

    // As the game loads word files: no duplicates, nothing that holds a filter word.
    std::vector<std::u16string> kept;
    for (const auto& w : language.words) {
        const bool filtered = std::any_of(
            language.filterWords.begin(), language.filterWords.end(),
            [&](const auto& f) { return Lower(w).find(Lower(f)) != std::u16string::npos; });
        if (!filtered && std::find(kept.begin(), kept.end(), w) == kept.end()) kept.push_back(w);
    }
    language.words = std::move(kept);
    return language;
}

// Words as the game chooses them: longest first, then one word of each length in turn, at random
// within the length, until the count is reached. Only words within the row's lengths take part
// (the game drops just the too-long head of the sorted list; behind a phrase with spaces that can
// leave a word longer than the board, which would only measure the time budget).
std::vector<std::u16string> ChooseByLength(std::vector<std::u16string> list, const Row& row,
                                           std::mt19937& rng) {
    std::erase_if(list, [&](const auto& w) {
        return Letters(w) > static_cast<size_t>(row.longest) ||
               Letters(w) < static_cast<size_t>(row.shortest);
    });
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    std::vector<std::vector<std::u16string>> groups;
    for (auto& w : list) {
        if (groups.empty() || groups.back().front().size() != w.size()) groups.emplace_back();
        groups.back().push_back(std::move(w));
    }
    std::vector<std::u16string> chosen;
    while (static_cast<int>(chosen.size()) < row.words) {
        bool any = false;
        for (auto& group : groups) {
            if (group.empty() || static_cast<int>(chosen.size()) >= row.words) continue;
            any = true;
            const size_t k = std::uniform_int_distribution<size_t>(0, group.size() - 1)(rng);
            chosen.push_back(std::move(group[k]));
            group.erase(group.begin() + static_cast<std::ptrdiff_t>(k));
        }
        if (!any) break;
    }
    return chosen;
}

// Quiz answers come in a shuffled order; here, random distinct words within the level's length.
std::vector<std::u16string> ChooseAnswers(const std::vector<std::u16string>& list, const Row& row,
                                          std::mt19937& rng) {
    std::vector<std::u16string> fitting;
    for (const auto& w : list)
        if (Letters(w) <= static_cast<size_t>(row.longest)) fitting.push_back(w);
    std::shuffle(fitting.begin(), fitting.end(), rng);
    fitting.resize(std::min<size_t>(fitting.size(), static_cast<size_t>(row.words)));
    return fitting;
}

struct RowResult {
    double medianUs = 0;
    double p99Us = 0;
    double attempts = 0;
    double allPlaced = 0;
    double firstAttempt = 0;
    double allocationsPerBoard = 0;
    long long loopAllocations = 0;
    long long loopAttempts = 0;  // attempts inside the watched stretch
};

std::map<std::string, RowResult>& Results() {
    static std::map<std::string, RowResult> results;
    return results;
}

std::string Key(const LanguageData& language, const Row& row) {
    return row.table + "/" + language.code + "/" + row.name;
}

std::vector<BoardConfig> Requests(const LanguageData& language, const Row& row) {
    const bool quiz = row.table == "Quiz";
    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(row.table + row.name) +
                                           static_cast<unsigned>(language.index)));
    std::vector<BoardConfig> requests;
    for (int i = 0; i < kRequests; ++i) {
        BoardConfig config;
        config.rowSize = config.columnSize = row.side;
        config.words = quiz ? ChooseAnswers(language.words, row, rng)
                            : ChooseByLength(language.words, row, rng);
        if (row.table == "Probe") config.words.push_back(std::u16string(row.side + 1, u'q'));
        if (quiz) config.words_question.assign(config.words.size(), u"?");
        config.filterWords = language.filterWords;
        config.randomCharacters = language.letters;
        config.modeName = row.modeName;
        config.algoTimeoutInMilliseconds = row.budget;
        config.seed = static_cast<std::uint64_t>(i + 1);
        requests.push_back(std::move(config));
    }
    return requests;
}

void Generate(benchmark::State& state, const LanguageData& language, const Row& row) {
    const std::vector<BoardConfig> requests = Requests(language, row);

    // The stopwatch notes the allocation count at its first and its latest reading.
    long long reads = 0, firstReading = 0, lastReading = 0;
    const BoardCreator::Clock clock = [&]() -> std::int64_t {
        const long long now = allocations.load(std::memory_order_relaxed);
        if (reads++ == 0) firstReading = now;
        lastReading = now;
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };

    std::vector<double> micros;
    micros.reserve(requests.size() + 16);
    long long attempts = 0, allPlaced = 0, firstAttempt = 0, boards = 0, perBoard = 0;
    long long loopAllocations = 0, loopAttempts = 0;
    size_t next = 0;
    for (auto _ : state) {
        const BoardConfig& config = requests[next++ % requests.size()];
        BoardCreator::Stats stats;
        reads = 0;
        const long long before = allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        std::optional<Board> board = BoardCreator::GenerateBoard(config, &stats, clock);
        const auto end = std::chrono::steady_clock::now();
        perBoard += allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(board);
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        ++boards;
        attempts += stats.attempts;
        // Readings before attempts 2..n, and one more when the budget ended the loop.
        loopAllocations += lastReading - firstReading;
        loopAttempts += std::max<long long>(reads - 1, 0);
        const bool all = board && board->usedWords.size() == config.words.size();
        allPlaced += all;
        firstAttempt += all && stats.attempts == 1;
    }

    std::sort(micros.begin(), micros.end());
    RowResult r;
    const size_t n = micros.size();
    r.medianUs = n % 2 ? micros[n / 2] : (micros[n / 2 - 1] + micros[n / 2]) / 2;
    r.p99Us = micros[std::max<size_t>(static_cast<size_t>(std::ceil(0.99 * n)), 1) - 1];
    r.attempts = static_cast<double>(attempts) / boards;
    r.allPlaced = static_cast<double>(allPlaced) / boards;
    r.firstAttempt = static_cast<double>(firstAttempt) / boards;
    r.allocationsPerBoard = static_cast<double>(perBoard) / boards;
    r.loopAllocations = loopAllocations;
    r.loopAttempts = loopAttempts;
    Results()[Key(language, row)] = r;
    state.counters["median_us"] = r.medianUs;
    state.counters["p99_us"] = r.p99Us;
    state.counters["attempts"] = r.attempts;
    state.counters["all_placed"] = r.allPlaced;
    state.counters["first_attempt"] = r.firstAttempt;
    state.counters["allocs_per_board"] = r.allocationsPerBoard;
    state.counters["loop_allocs"] = static_cast<double>(r.loopAllocations);
}

void PrintTable(const std::vector<LanguageData>& languages, const std::vector<Row>& rows) {
    for (const LanguageData& language : languages) {
        std::printf("\n%s: %zu words from %s, %zu filter words, %zu filler letters\n",
                    language.code, language.words.size(), language.source.c_str(),
                    language.filterWords.size(), language.letters.size());
        std::printf(
            "| table | row | board | words | longest | median us | p99 us | attempts | all placed "
            "| first attempt | allocs/board | loop allocs / loop attempts |\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
        for (const Row& row : rows) {
            const auto it = Results().find(Key(language, row));
            if (it == Results().end()) continue;
            const RowResult& r = it->second;
            std::printf(
                "| %s | %s | %dx%d | %d | %d | %.1f | %.1f | %.3f | %.1f%% | %.1f%% | %.1f | %lld "
                "/ "
                "%lld |\n",
                row.table.c_str(), row.name.c_str(), row.side, row.side, row.words, row.longest,
                r.medianUs, r.p99Us, r.attempts, 100 * r.allPlaced, 100 * r.firstAttempt,
                r.allocationsPerBoard, r.loopAllocations, r.loopAttempts);
        }
    }
}

void WriteSummary(const std::string& path) {
    std::ofstream out(path);
    out << "row\tmedian_us\tp99_us\tattempts\tallocs_per_board\tloop_allocs\tloop_attempts\n";
    for (const auto& [key, r] : Results()) {
        out << key << '\t' << r.medianUs << '\t' << r.p99Us << '\t' << r.attempts << '\t'
            << r.allocationsPerBoard << '\t' << r.loopAllocations << '\t' << r.loopAttempts << '\n';
    }
}

}  // namespace
}  // namespace lexora

int main(int argc, char** argv) {
    using namespace lexora;
    std::string summary;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--summary") == 0 && i + 1 < argc) {
            summary = argv[++i];
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());

    static const std::vector<LanguageData> languages = {Load("eng", 0), Load("kor", 1),
                                                        Load("jpn", 2)};
    static const std::vector<Row> rows = Rows();
    for (const LanguageData& language : languages) {
        for (const Row& row : rows) {
            benchmark::RegisterBenchmark(
                Key(language, row).c_str(),
                [&language, &row](benchmark::State& state) { Generate(state, language, row); })
                ->Iterations(kRequests)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable(languages, rows);
    if (!summary.empty()) WriteSummary(summary);
    return 0;
}
