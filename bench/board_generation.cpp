// Time to a delivered board for every Challenge and Quiz level, in English, Korean and Japanese.
//
// Each benchmark row makes kRequests boards with the level's board size, word count and longest
// word, words chosen the way the game chooses them from the category lists, the game's filter list
// and filler alphabet. Counters per row: median and 99th-percentile microseconds, attempts per
// board, the share of boards holding every word, and the share that did so on the first attempt.
// A summary table follows the benchmark output.
//
// Word lists come from assets/words/<lang>/*.txt (every category file, not the Tutorial) and
// assets/words/filter.txt; bench/data/ holds stand-ins for when those are missing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardCreator.h"
#include "board/Utf16.h"
#include "content/FillerAlphabet.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

constexpr int kRequests = 500;

struct Level {
    const char* table;  // "Challenge" or "Quiz"
    int row;
    int side;
    int words;
    int longest;  // letters, spaces not counted
};

// Six groups of five rows; the board and the longest word grow by one per group.
std::vector<Level> Levels() {
    std::vector<Level> levels;
    for (const char* table : {"Challenge", "Quiz"}) {
        for (int r = 0; r < 30; ++r) {
            const int g = r / 5;
            const bool quiz = std::string(table) == "Quiz";
            levels.push_back({table, r, 7 + g, quiz ? 5 : 4 + g, 6 + g});
        }
    }
    return levels;
}

struct Language {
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

Language Load(const char* code, int index) {
    Language language{code, index, {}, {}, Utf16::FromUtf8(FillerAlphabet(index)).value_or(u""), ""};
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

// Challenge words as the game chooses them: longest first, then one word of each length in turn,
// at random within the length, until the count is reached. Only words within the level's longest
// word take part (the game drops just the too-long head of the sorted list; behind a phrase with
// spaces that can leave a word longer than the board, which would only measure the time budget).
std::vector<std::u16string> ChooseByLength(std::vector<std::u16string> list, const Level& level,
                                           std::mt19937& rng) {
    std::erase_if(list,
                  [&](const auto& w) { return Letters(w) > static_cast<size_t>(level.longest); });
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    std::vector<std::vector<std::u16string>> groups;
    for (auto& w : list) {
        if (groups.empty() || groups.back().front().size() != w.size()) groups.emplace_back();
        groups.back().push_back(std::move(w));
    }
    std::vector<std::u16string> chosen;
    while (static_cast<int>(chosen.size()) < level.words) {
        bool any = false;
        for (auto& group : groups) {
            if (group.empty() || static_cast<int>(chosen.size()) >= level.words) continue;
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
std::vector<std::u16string> ChooseAnswers(const std::vector<std::u16string>& list,
                                          const Level& level, std::mt19937& rng) {
    std::vector<std::u16string> fitting;
    for (const auto& w : list)
        if (Letters(w) <= static_cast<size_t>(level.longest)) fitting.push_back(w);
    std::shuffle(fitting.begin(), fitting.end(), rng);
    fitting.resize(std::min<size_t>(fitting.size(), static_cast<size_t>(level.words)));
    return fitting;
}

struct RowResult {
    double medianUs = 0;
    double p99Us = 0;
    double attempts = 0;
    double allPlaced = 0;
    double firstAttempt = 0;
};

std::map<std::string, RowResult>& Results() {
    static std::map<std::string, RowResult> results;
    return results;
}

std::string Key(const Language& language, const Level& level) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s/%s/%02d", level.table, language.code, level.row);
    return buffer;
}

void Generate(benchmark::State& state, const Language& language, const Level& level) {
    const bool quiz = std::string(level.table) == "Quiz";
    std::mt19937 rng(static_cast<unsigned>(1000 * level.row + (quiz ? 500 : 0) + language.index));
    std::vector<BoardConfig> requests;
    for (int i = 0; i < kRequests; ++i) {
        BoardConfig config;
        config.rowSize = config.columnSize = level.side;
        config.words = quiz ? ChooseAnswers(language.words, level, rng)
                            : ChooseByLength(language.words, level, rng);
        if (quiz) config.words_question.assign(config.words.size(), u"?");
        config.filterWords = language.filterWords;
        config.randomCharacters = language.letters;
        config.modeName = level.table;
        config.seed = static_cast<std::uint64_t>(i + 1);
        requests.push_back(std::move(config));
    }

    std::vector<double> micros;
    int attempts = 0, allPlaced = 0, firstAttempt = 0, boards = 0;
    size_t next = 0;
    for (auto _ : state) {
        const BoardConfig& config = requests[next++ % requests.size()];
        BoardCreator::Stats stats;
        const auto start = std::chrono::steady_clock::now();
        std::optional<Board> board = BoardCreator::GenerateBoard(config, &stats);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(board);
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        ++boards;
        attempts += stats.attempts;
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
    Results()[Key(language, level)] = r;
    state.counters["median_us"] = r.medianUs;
    state.counters["p99_us"] = r.p99Us;
    state.counters["attempts"] = r.attempts;
    state.counters["all_placed"] = r.allPlaced;
    state.counters["first_attempt"] = r.firstAttempt;
}

void PrintTable(const std::vector<Language>& languages, const std::vector<Level>& levels) {
    for (const Language& language : languages) {
        std::printf("\n%s: %zu words from %s, %zu filter words, %zu filler letters\n",
                    language.code, language.words.size(), language.source.c_str(),
                    language.filterWords.size(), language.letters.size());
        std::printf(
            "| table | row | board | words | longest | median us | p99 us | attempts | all placed "
            "| first attempt |\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
        for (const Level& level : levels) {
            const auto it = Results().find(Key(language, level));
            if (it == Results().end()) continue;
            const RowResult& r = it->second;
            std::printf("| %s | %d | %dx%d | %d | %d | %.1f | %.1f | %.3f | %.1f%% | %.1f%% |\n",
                        level.table, level.row, level.side, level.side, level.words, level.longest,
                        r.medianUs, r.p99Us, r.attempts, 100 * r.allPlaced, 100 * r.firstAttempt);
        }
    }
}

}  // namespace
}  // namespace lexora

int main(int argc, char** argv) {
    using namespace lexora;
    static const std::vector<Language> languages = {Load("eng", 0), Load("kor", 1), Load("jpn", 2)};
    static const std::vector<Level> levels = Levels();
    for (const Language& language : languages) {
        for (const Level& level : levels) {
            benchmark::RegisterBenchmark(
                Key(language, level).c_str(),
                [&language, &level](benchmark::State& state) { Generate(state, language, level); })
                ->Iterations(kRequests)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable(languages, levels);
    return 0;
}
