// The boards the shipped content makes mix their directions: for a fixed set of seeds, every
// Classic difficulty in every language lays enough words on diagonals, on all three axes, about
// half of them backwards, and every word asked for fits. The generator's stopwatch is replaced by
// a count of its readings, so the same seeds give the same boards on any machine.
#include <gtest/gtest.h>

#include "game/BoardMix.h"

namespace lexora {
namespace {

double Share(long part, long whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0;
}

TEST(BoardMixTest, ClassicBoardsMixTheirDirections) {
    const BoardMix::Content content = BoardMix::Load(std::string(LEXORA_SOURCE_DIR) + "/assets");
    ASSERT_EQ(content.classic.size(), 3u);

    // Floors a little under what the tuned difficulties reach on these seeds; the words as long
    // as the board that came before gave 3 % diagonals in English and straight boards nearly
    // always. English lists hold longer words than Korean and Japanese ones, so its figures are
    // lower on the same difficulty.
    struct Floor {
        int language;
        const char* difficulty;
        double diagonal, threeAxes;
    };
    const Floor floors[] = {
        {0, "easy", 11, 20}, {0, "normal", 13, 43}, {0, "hard", 20, 72},
        {1, "easy", 20, 40}, {1, "normal", 27, 68}, {1, "hard", 33, 88},
        {2, "easy", 15, 37}, {2, "normal", 19, 56}, {2, "hard", 27, 82},
    };
    for (const Floor& floor : floors) {
        SCOPED_TRACE(std::string(floor.difficulty) + " in language " +
                     std::to_string(floor.language));
        const auto it = std::find_if(
            content.classic.begin(), content.classic.end(),
            [&floor](const DifficultyInfo& d) { return d.difficultyName == floor.difficulty; });
        ASSERT_NE(it, content.classic.end());
        std::int64_t readings = 0;
        const BoardMix::Figures f =
            BoardMix::Play(content, {BoardMix::Kind::Classic, floor.language, *it}, 150, 1000,
                           false, [&readings] { return readings++; });
        ASSERT_EQ(f.boards, 150);
        EXPECT_GE(Share(f.diagonal, f.placed), floor.diagonal);
        EXPECT_GE(Share(f.threeAxes, f.boards), floor.threeAxes);
        EXPECT_GE(Share(f.backward, f.placed), 40);
        EXPECT_LE(Share(f.backward, f.placed), 60);
        EXPECT_GE(Share(f.full, f.boards), 99);
        EXPECT_LE(f.longest, it->maxWordLength);
        EXPECT_EQ(f.strangeFiller, 0);
    }
}

// A small kana, the long-vowel mark or a rare syllable in a word also stands in the filler on
// most boards, so the odd letter no longer points at its word; from the alphabet alone it never
// does.
TEST(BoardMixTest, LettersTheAlphabetLacksStandInTheFillerToo) {
    const BoardMix::Content content = BoardMix::Load(std::string(LEXORA_SOURCE_DIR) + "/assets");
    for (int language : {1, 2}) {
        for (const DifficultyInfo& d : content.classic) {
            SCOPED_TRACE(d.difficultyName + " in language " + std::to_string(language));
            std::int64_t readings = 0;
            const BoardMix::Figures f =
                BoardMix::Play(content, {BoardMix::Kind::Classic, language, d}, 150, 2000, false,
                               [&readings] { return readings++; });
            EXPECT_GE(Share(f.decoyBoards, f.boards), 20)
                << "the lists hold the words players know";
            EXPECT_GE(Share(f.decoyShown, f.decoyBoards), 80);
            EXPECT_EQ(f.strangeFiller, 0);
            readings = 0;
            const BoardMix::Figures plain =
                BoardMix::Play(content, {BoardMix::Kind::Classic, language, d}, 150, 2000, true,
                               [&readings] { return readings++; });
            EXPECT_EQ(plain.decoyShown, 0);
        }
    }
}

}  // namespace
}  // namespace lexora
