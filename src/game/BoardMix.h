// What the boards the game makes look like, measured by making them: the shipped difficulties,
// word lists and filter list, the controller's own word choice and request, the real generator.
// The board-mix report in bench/ prints it for every row; a seeded test holds it.
//
//   Load      the shipped content, read as the controller reads it
//   Play      N boards of one row (a Classic difficulty, a Challenge or a Quiz level)
//   Figures   what a row's boards hold
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "board/BoardCreator.h"
#include "game/DifficultyInfo.h"

namespace lexora {

class BoardMix {
  public:
    struct Content {
        // The Classic rows, without the Tutorial's.
        std::vector<DifficultyInfo> classic;
        std::vector<std::string> filterWords;
        // Per language index, per category: the accepted words.
        std::vector<std::vector<std::string>> lists[3];
    };

    enum class Kind { Classic, Challenge, Quiz };

    struct Row {
        Kind kind = Kind::Classic;
        int language = 0;
        DifficultyInfo difficulty;
    };

    struct Figures {
        int boards = 0;
        long placed = 0;
        long diagonal = 0;
        // Read right to left, or bottom to top along a column.
        long backward = 0;
        // Boards with words on rows, on columns and on diagonals.
        int threeAxes = 0;
        // Boards holding every word asked for.
        int full = 0;
        int shortest = 0;
        int longest = 0;
        long letters = 0;
        // Boards whose words hold a letter the alphabet lacks, and of those, the boards where
        // every such letter also stands in a filler cell.
        int decoyBoards = 0;
        int decoyShown = 0;
        // Boards where the request's filler candidates are not the alphabet followed by letters
        // of the words: must stay 0.
        int strangeFiller = 0;
    };

    // The controller's authored data from the scene under `assets`, the word files as the
    // controller accepts them.
    static Content Load(const std::filesystem::path& assets);

    // `boards` boards of `row`; board i uses seed firstSeed + i for its word choice and its
    // generator. `alphabetOnly` fills from the alphabet alone, to compare. A clock, when given,
    // replaces the generator's stopwatch (a reading per attempt makes the run repeatable).
    static Figures Play(const Content& content, const Row& row, int boards, std::uint64_t firstSeed,
                        bool alphabetOnly = false, const BoardCreator::Clock& clock = {});
};

}  // namespace lexora
