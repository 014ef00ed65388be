// What the boards the game makes look like (BoardMix): for each language, N boards of each Classic
// difficulty and of each Challenge and Quiz level, words chosen by the controller's own word
// choice from the shipped lists, with the shipped filter list and the filler candidates the game
// asks for, made by the real generator with its real time budget. A report, not a timing: one
// line per row.
//
//   diag      share of placed words on a diagonal
//   back      share of placed words read backwards (right to left, or bottom to top on a column)
//   axes3     share of boards with words on rows, on columns and on diagonals
//   full      share of boards holding every word asked for
//   len       lengths of the placed words: shortest, mean, longest
//   decoy     share of boards whose words hold a letter the alphabet lacks, and of those, the
//             share where every such letter also stands in some filler cell
//
//   --boards N      boards per Classic row (default 500); Challenge and Quiz rows get N / 5
//   --threads T     rows made at once (default 6)
//   --only ROWS     "classic", "challenge" or "quiz"
//   --seed S        first seed (default 1); board i of a row uses seed S + i
//   --alphabet-only fill from the alphabet alone, without the decoys, to compare
//   --assets DIR    another content folder (an older checkout's assets/, to compare)
//
// The difficulties, categories and filter list are read from the scene the game loads, so a
// retuned difficulty shows here before anyone plays it.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "game/BoardMix.h"
#include "game/WordSearchController.h"

namespace {

using lexora::BoardMix;

std::string Percent(long part, long whole) {
    if (whole <= 0) return "   -  ";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%5.1f%%", 100.0 * static_cast<double>(part) / whole);
    return buf;
}

struct Line {
    BoardMix::Row row;
    std::string name;
    int boards;
};

}  // namespace

int main(int argc, char** argv) {
    using lexora::WordSearchController;
    int boards = 500;
    int threads = 6;
    std::uint64_t seed = 1;
    std::string only;
    bool alphabetOnly = false;
    std::string assets = std::string(LEXORA_SOURCE_DIR) + "/assets";
    for (int i = 1; i < argc; ++i) {
        const bool last = i + 1 >= argc;
        if (!std::strcmp(argv[i], "--alphabet-only"))
            alphabetOnly = true;
        else if (!std::strcmp(argv[i], "--boards") && !last)
            boards = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--threads") && !last)
            threads = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--seed") && !last)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--only") && !last)
            only = argv[++i];
        else if (!std::strcmp(argv[i], "--assets") && !last)
            assets = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--boards N] [--threads T] [--only classic|challenge|quiz] "
                         "[--seed S] [--alphabet-only] [--assets DIR]\n",
                         argv[0]);
            return 2;
        }
    }
    const BoardMix::Content content = BoardMix::Load(assets);
    std::vector<Line> lines;
    for (int l = 0; l < 3; ++l) {
        if (only.empty() || only == "classic")
            for (const lexora::DifficultyInfo& d : content.classic)
                lines.push_back({{BoardMix::Kind::Classic, l, d}, d.difficultyName, boards});
        const int few = std::max(1, boards / 5);
        if (only.empty() || only == "challenge")
            for (int r = 0; r < WordSearchController::kLevelCount; ++r)
                lines.push_back(
                    {{BoardMix::Kind::Challenge, l, WordSearchController::ChallengeLevelRow(r)},
                     "challenge " + std::to_string(r + 1),
                     few});
        if (only.empty() || only == "quiz")
            for (int r = 0; r < WordSearchController::kLevelCount; ++r)
                lines.push_back({{BoardMix::Kind::Quiz, l, WordSearchController::QuizLevelRow(r)},
                                 "quiz " + std::to_string(r + 1),
                                 few});
    }

    std::vector<BoardMix::Figures> figures(lines.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next.fetch_add(1)) < lines.size();)
                figures[i] =
                    BoardMix::Play(content, lines[i].row, lines[i].boards, seed, alphabetOnly);
        });
    for (std::thread& t : pool) t.join();

    const char* language[] = {"eng", "kor", "jpn"};
    std::printf("%-4s %-13s %5s %5s %6s %7s %7s %7s %7s  %-12s %7s %7s\n", "lang", "row", "size",
                "w/len", "boards", "diag", "back", "axes3", "full", "len", "decoy", "shown");
    for (size_t i = 0; i < lines.size(); ++i) {
        const lexora::DifficultyInfo& d = lines[i].row.difficulty;
        const BoardMix::Figures& f = figures[i];
        char size[16], words[16], len[32] = "-";
        std::snprintf(size, sizeof size, "%dx%d", d.boardRowSize, d.boardColumnSize);
        std::snprintf(words, sizeof words, "%d/%d", d.maxWords, d.maxWordLength);
        if (f.placed)
            std::snprintf(len, sizeof len, "%d %.1f %d", f.shortest,
                          static_cast<double>(f.letters) / f.placed, f.longest);
        std::printf("%-4s %-13s %5s %5s %6d %7s %7s %7s %7s  %-12s %7s %7s%s\n",
                    language[lines[i].row.language], lines[i].name.c_str(), size, words, f.boards,
                    Percent(f.diagonal, f.placed).c_str(), Percent(f.backward, f.placed).c_str(),
                    Percent(f.threeAxes, f.boards).c_str(), Percent(f.full, f.boards).c_str(), len,
                    Percent(f.decoyBoards, f.boards).c_str(),
                    Percent(f.decoyShown, f.decoyBoards).c_str(),
                    f.strangeFiller ? "  (filler holds letters of no word!)" : "");
    }
    return 0;
}
