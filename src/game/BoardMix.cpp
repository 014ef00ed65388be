/*
 * Makes boards in bulk and adds up what they hold. Load turns the scene's JSON and the word files
 * into a Content; Play then takes one seed per board, lets Request choose the words, has the
 * controller finish the request, generates the board and passes both to Measure, which adds to one
 * running Figures. Request must run before the finishing step, since that step works on a config
 * that already has its words. The quiz lists are the one thing besides the figures that carries
 * over from board to board within a Play call.
 */
#include "game/BoardMix.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "board/Utf16.h"
#include "content/FillerAlphabet.h"
#include "content/QuizInformation.h"
#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/io/AtomicFile.h"

namespace lexora {
namespace {

using nlohmann::json;

constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

std::string ReadAll(const std::filesystem::path& p) {
    return ReadRegularFile(p, kMaxFileBytes).text;
}

// Text that does not convert becomes an empty string, so a bad word does not stop the run.
std::u16string U16(std::string_view s) {
    return Utf16::FromUtf8(s).value_or(u"");
}

// The word choice of one board, as CreateBoard makes it for the row's mode.
BoardConfig Request(const BoardMix::Content& content, const BoardMix::Row& row, std::uint64_t seed,
                    QuizInformation& quiz) {
    BoardConfig config;
    // The product is taken in 64 bits and cut to its low 32, so neighbouring seeds start far
    // apart: seed 1 gives 2654435761, seed 2 gives 1013904226.
    Random random(static_cast<std::uint32_t>(seed * 2654435761u));
    const auto& lists = content.lists[row.language];
    if (row.kind == BoardMix::Kind::Quiz) {
        config.modeName = ModeName::Quiz;
        QuizList& entries = row.language == 1   ? quiz.quiz_word_kor
                            : row.language == 2 ? quiz.quiz_word_jpn
                                                : quiz.quiz_word_eng;
        std::mt19937 shuffle(static_cast<std::uint32_t>(seed));
        // The entries belong to the quiz object Play keeps, so each shuffle starts from the order
        // the previous board left, not from the authored one.
        QuizInformation::ShuffleGenericList(entries, shuffle);
        WordSearchController::ChooseQuizWords(entries, row.difficulty, config);
        return config;
    }
    config.modeName = row.kind == BoardMix::Kind::Classic ? ModeName::Classic : ModeName::Challenge;
    // The slot draws any category; a Challenge level only those with a word that fits.
    std::vector<size_t> drawn;
    for (size_t i = 0; i < lists.size(); ++i)
        if (row.kind == BoardMix::Kind::Classic ||
            std::any_of(lists[i].begin(), lists[i].end(), [&row](const std::string& w) {
                return WordSearchController::WordLength(w, false) <= row.difficulty.maxWordLength;
            }))
            drawn.push_back(i);
    // With no category to draw from, the request goes back with its mode name and no words.
    if (drawn.empty()) return config;
    // The draw picks a place in drawn, which maps it back to a category: if 0, 2 and 5 are
    // drawable, place 1 means category 2. The word choice below continues with the same generator,
    // so an extra draw before it would change every seed's words.
    const size_t category =
        drawn[static_cast<size_t>(random.Range(0, static_cast<int>(drawn.size())))];
    for (const std::string& w :
         WordSearchController::ChooseCategoryWords(lists[category], row.difficulty, random))
        config.words.push_back(U16(w));
    return config;
}

void Measure(const BoardConfig& config, const Board& board, std::u16string_view alphabet,
             BoardMix::Figures& f) {
    ++f.boards;
    // Only the counts are compared, so a request without words is full when the board used none.
    if (board.usedWords.size() == config.words.size()) ++f.full;
    bool rows = false, columns = false, diagonals = false;
    std::vector<std::vector<bool>> covered(static_cast<size_t>(board.rowSize),
                                           std::vector<bool>(board.columnSize, false));
    std::u16string decoys;
    for (const WordPlacement& p : board.wordPlacements) {
        const int dr = p.verticalDirection, dc = p.horizontalDirection;
        const int length = static_cast<int>(p.word.size());
        // Until the row's first word is placed, shortest is still 0 and min would keep it there.
        // Hence the test on placed, which must come before its increment: lengths 5, 3, 7 give 5,
        // 3, 3.
        f.shortest = f.placed ? std::min(f.shortest, length) : length;
        f.longest = std::max(f.longest, length);
        ++f.placed;
        f.letters += length;
        if (dr != 0 && dc != 0) {
            ++f.diagonal;
            diagonals = true;
        } else if (dr == 0) {
            rows = true;
        } else {
            columns = true;
        }
        // Diagonals count by their horizontal direction alone: up and to the right is forward,
        // down and to the left is backward.
        if (dc < 0 || (dc == 0 && dr < 0)) ++f.backward;
        for (int i = 0; i < length; ++i)
            covered[static_cast<size_t>(p.startingPosition.row + i * dr)]
                   [static_cast<size_t>(p.startingPosition.col + i * dc)] = true;
        for (char16_t ch : p.word)
            if (alphabet.find(ch) == std::u16string_view::npos &&
                decoys.find(ch) == std::u16string::npos)
                decoys.push_back(ch);
    }
    if (rows && columns && diagonals) ++f.threeAxes;

    // The request's candidates: the alphabet, then only letters of the words.
    const std::u16string_view candidates = config.randomCharacters;
    // A candidate string shorter than the alphabet also fails this comparison, because substr
    // clamps its length. It does not clamp its start, which is why the loop below takes the min: a
    // start past the end would throw.
    bool strange = candidates.substr(0, alphabet.size()) != alphabet;
    for (char16_t ch : candidates.substr(std::min(alphabet.size(), candidates.size())))
        strange = strange || std::none_of(config.words.begin(), config.words.end(),
                                          [ch](const std::u16string& w) {
                                              return w.find(ch) != std::u16string::npos;
                                          });
    if (strange) ++f.strangeFiller;

    // Without this return, a board with no such letters would pass the check below vacuously and
    // inflate both decoy figures. Figures meant for every board must be counted above it.
    if (decoys.empty()) return;
    ++f.decoyBoards;
    bool all = true;
    for (char16_t ch : decoys) {
        // Only uncovered cells count, since the letter's own place in a word proves nothing about
        // the filler.
        bool shown = false;
        for (int r = 0; r < board.rowSize && !shown; ++r)
            for (int c = 0; c < board.columnSize && !shown; ++c)
                shown = !covered[static_cast<size_t>(r)][static_cast<size_t>(c)] &&
                        board.boardCharacters[static_cast<size_t>(r)][static_cast<size_t>(c)] == ch;
        all = all && shown;
    }
    if (all) ++f.decoyShown;
}

}  // namespace

BoardMix::Content BoardMix::Load(const std::filesystem::path& assets) {
    Content out;
    // With exceptions off, malformed JSON yields a discarded value that is no object, so Load
    // returns an empty Content instead of throwing.
    const json doc =
        json::parse(ReadAll(assets / "scene" / "lexora" / "controllers.json"), nullptr, false);
    json c;
    if (doc.is_object())
        for (const json& child : doc["root"].value("children", json::array()))
            for (const json& comp : child.value("components", json::array()))
                if (comp.value("type", "") == "WordSearchController") c = comp;
    if (!c.is_object()) return out;

    std::vector<DifficultyInfo> difficulties;
    for (const json& d : c.value("difficultyInfos", json::array())) {
        DifficultyInfo info;
        info.difficultyName = d.value("difficultyName", "");
        info.boardRowSize = d.value("boardRowSize", 0);
        info.boardColumnSize = d.value("boardColumnSize", 0);
        info.maxWords = d.value("maxWords", 0);
        info.maxWordLength = d.value("maxWordLength", 0);
        difficulties.push_back(info);
        if (info.difficultyName != "tutorial") out.classic.push_back(info);
    }
    out.filterWords = c.value("filterWords", std::vector<std::string>{});
    // The limit is taken over all difficulties, the Tutorial's included, although classic leaves
    // that one out.
    const int longest = WordSearchController::LongestAllowedWord(difficulties);
    // The order is the language index that Row::language and lists use: 0 English, 1 Korean, 2
    // Japanese. Each category adds one list per language, so a category index means the same theme
    // in all three.
    const char* keys[] = {"wordsFile_ENG", "wordsFile_KOR", "wordsFile_JPN"};
    WordSearchController::WordFileLog quiet;
    for (int l = 0; l < 3; ++l)
        for (const json& cat : c.value("categoryInfos", json::array()))
            out.lists[l].push_back(WordSearchController::AcceptWords(
                ReadAll(assets / cat.value(keys[l], "")), longest, out.filterWords, quiet));
    return out;
}

BoardMix::Figures BoardMix::Play(const Content& content, const Row& row, int boards,
                                 std::uint64_t firstSeed, bool alphabetOnly,
                                 const BoardCreator::Clock& clock) {
    Figures f;
    const std::string& alphabet = FillerAlphabet(static_cast<Language>(row.language));
    const std::u16string alphabet16 = U16(alphabet);
    QuizInformation quiz;
    for (int b = 0; b < boards; ++b) {
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(b);
        BoardConfig config = Request(content, row, seed, quiz);
        WordSearchController::FinishBoardConfig(row.difficulty, content.filterWords, alphabet,
                                                config);
        // This has to follow FinishBoardConfig, which receives the alphabet and sets up the
        // request; the override then drops any letters added to it.
        if (alphabetOnly) config.randomCharacters = alphabet16;
        // A seed of 0 makes the generator take one from the clock, so a repeatable run needs
        // firstSeed to be at least 1.
        config.seed = seed;
        // A seed that yields no board is skipped, so boards in the result can be lower than the
        // number asked for; shares should be worked out from the result's own count.
        if (const std::optional<Board> board = BoardCreator::GenerateBoard(config, nullptr, clock))
            Measure(config, *board, alphabet16, f);
    }
    return f;
}

}  // namespace lexora
