// The letter grid: cell sizes, the pool, letters, the snapped selection line, the hit test, bars
// and their colours, clearing; and the press / drag / release of a real board.
#include <gtest/gtest.h>

#include <cmath>

#include "game/PanelFixture.h"
#include "grid/CharacterGridItem.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Input.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace lexora {
namespace {

// A board whose letters spell their cell: row r is "abc..." shifted by r.
Board LetterBoard(int rows, int cols) {
    // No words or placements are filled in, since the grid tests need letters and sizes alone. Row
    // 2 of a board with 5 columns reads cdefg; the remainder by 26 wraps long rows back to a.
    Board b;
    b.rowSize = rows;
    b.columnSize = cols;
    for (int r = 0; r < rows; ++r) {
        std::u16string row;
        for (int c = 0; c < cols; ++c) row += static_cast<char16_t>(u'a' + (r + c) % 26);
        b.boardCharacters.push_back(row);
    }
    return b;
}

// A grid on its own element, sized like an authored one, with no controller around.
class GridAlone : public ::testing::Test {
  protected:
    // Leaves Initialize to the tests, because several of them set spacing, extra size or colours
    // first.
    void SetUp() override {
        ComposeDesktopGame(engine);
        // Fades can then be moved on by hand, without waiting in real time.
        engine.SetWallClock(&clock);
        Element& e = engine.CreateElement("Grid");
        e.SetSizeDelta({700, 700});
        grid = &e.AddComponent<CharacterGrid>();
        grid->maxCellSize = 100;
        grid->letterFontSize = 50;
        // 0.75 is exact in binary, so colours that carry this alpha can be compared without a
        // tolerance.
        grid->highlightAlpha = 0.75f;
    }
    // World coordinates are what the hit test and the pointer take, so the result can be passed on
    // directly. The cell must exist on the current board.
    Vector2 CentreOf(int row, int col) const {
        return grid->ItemAt(row, col)->GetElement().LocalToWorldPoint({0, 0});
    }
    // Drags from `start` to the centre of `hit`; the end cell the line snaps to.
    Position SnapFrom(Position start, Position hit) {
        CharacterGridItem* s = grid->ItemAt(start.row, start.col);
        // Stands in for a press: the selection is open, and start and end are both the pressed
        // cell. The end is reset for each call, so a result cannot be left over from the case
        // before.
        grid->isSelecting = true;
        grid->startCharacter = WeakRef<CharacterGridItem>(s, s->Life());
        grid->lastEndCharacter = grid->startCharacter;
        grid->UpdateSelectingHighlight(CentreOf(hit.row, hit.col));
        return {grid->lastEndCharacter->Row, grid->lastEndCharacter->Col};
    }

    // Declared before the engine, which holds its address, and so destroyed after it.
    ManualWallClock clock;
    Engine engine;
    CharacterGrid* grid = nullptr;
};

TEST_F(GridAlone, CellsFitTheAreaUpToTheLargestSizeWithTheSpacingOfTheBoardBefore) {
    // The steps build on one another: a board is laid out with the spacing of the scale the board
    // before it left, so changing their order changes the expected numbers.
    struct Step {
        Vector2 area;
        int rows, cols;
        float cell, scale;
    };
    grid->spacing = {10, 10};
    grid->Initialize();
    // 40 of each side is kept free. The first board gets 660 / 9 = 73.33, a scale of 0.7333
    // against the largest cell of 100. The second subtracts 8 gaps of 7.3333 and gets 66.81. The
    // third is (460 - 4 * 6.68) / 5 = 86.655. The fourth would have room for far more than 100 and
    // is capped.
    const Step steps[] = {
        {{700, 700}, 9, 9, 660.0f / 9, 0.66f / 0.9f},  // scale still 0: no spacing yet
        {{700, 700}, 9, 9, (660 - 8 * 7.3333f) / 9, 0.66812f},
        {{1000, 500}, 5, 5, 86.655f, 0.86655f},  // bound by the height (spacing 6.68)
        {{2000, 2000}, 5, 5, 100, 1},            // bound by maxCellSize
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.rows);
        grid->GetElement().SetSizeDelta(s.area);
        grid->Setup(LetterBoard(s.rows, s.cols));
        EXPECT_NEAR(grid->currentCellSize, s.cell, 0.01);
        EXPECT_NEAR(grid->currentScale, s.scale, 0.001);
        // The full width uses the new scale, not the one the layout was computed with: 66.81 +
        // 6.68 = 73.49 for the second step.
        EXPECT_NEAR(grid->CellFullWidth(), grid->currentCellSize + 10 * grid->currentScale, 1e-4);
    }
}

TEST_F(GridAlone, PoolGrowsToTheLargestBoardAndCellsStandRowMajorWithUpperCaseLetters) {
    grid->Initialize();
    Element* pool = grid->GetElement().FindChild("character_pool");
    Element* container = grid->gridContainer.Get();
    // Initialize fills the pool with 25 cells. The 6 by 6 board uses them all and needs 11 more.
    ASSERT_EQ(pool->ChildCount(), 25u);

    Board big = LetterBoard(6, 6);
    // The letters test upper-casing outside ASCII: é has a capital, while the Hangul syllable and
    // the kana have no case and must come through unchanged.
    big.boardCharacters[0] = u"a\u00e9\uac00\u3042zb";  // a, é, a Hangul syllable, a kana
    grid->Setup(big);
    EXPECT_EQ(container->ChildCount(), 36u);
    EXPECT_EQ(pool->ChildCount(), 0u);
    // Children stand row by row, so child 8 of a board 6 wide is row 8 / 6 = 1, column 8 % 6 = 2.
    for (int i = 0; i < 36; ++i) {
        const CharacterGridItem* cell = container->Child(i)->GetComponent<CharacterGridItem>();
        EXPECT_EQ(cell->Row, i / 6);
        EXPECT_EQ(cell->Col, i % 6);
        EXPECT_EQ(container->Child(i)->Name(), "character_grid_item");
    }
    const char* row0[] = {"A", "\xC3\x89", "\xEA\xB0\x80", "\xE3\x81\x82", "Z", "B"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(grid->ItemAt(0, c)->characterText->text, row0[c]);
    // Row 0 is the top row, column 0 the left column.
    EXPECT_GT(CentreOf(0, 0).y, CentreOf(1, 0).y);
    EXPECT_LT(CentreOf(0, 0).x, CentreOf(0, 1).x);

    // Going from 36 cells to 9 hands 27 back. Nothing is destroyed, so a later large board can use
    // them again.
    grid->Setup(LetterBoard(3, 3));
    EXPECT_EQ(container->ChildCount(), 9u);
    EXPECT_EQ(pool->ChildCount(), 27u) << "the extra cells wait, inactive, in the pool";
    for (size_t i = 0; i < pool->ChildCount(); ++i) EXPECT_FALSE(pool->Child(i)->ActiveSelf());
}

TEST_F(GridAlone, DraggedLineSnapsToTheNearestOfEightDirectionsInsideTheBoard) {
    struct Case {
        Position start, hit, end;
    };
    // The ratio of the distances decides. From (3, 3) to (4, 6), 1 row against 3 columns is
    // nearest to horizontal. To (4, 5), 1 against 2 is nearest to a diagonal, which takes the row
    // distance 1 and ends at (4, 4). From (1, 8) to (3, 9) the diagonal of 2 would end in column
    // 10, outside the board, so it is cut to (2, 9).
    const Case cases[] = {
        {{3, 3}, {4, 6}, {3, 6}},  // mostly sideways: horizontal
        {{3, 3}, {4, 5}, {4, 4}},  // between: the diagonal as long as the row distance
        {{3, 3}, {6, 4}, {6, 3}},  // mostly down: vertical
        {{3, 3}, {5, 4}, {5, 5}},
        {{3, 3}, {5, 1}, {5, 1}},  // an exact diagonal stays
        {{3, 3}, {3, 0}, {3, 0}},
        {{1, 8}, {3, 9}, {2, 9}},  // the diagonal would leave the board: shortened
        {{8, 1}, {6, 0}, {7, 0}},
    };
    grid->Initialize();
    grid->Setup(LetterBoard(10, 10));
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.start.row << "," << k.start.col << " -> "
                                          << k.hit.row << "," << k.hit.col);
        EXPECT_EQ(SnapFrom(k.start, k.hit), k.end);
    }
    // Outside every cell the selection stays where it was.
    SnapFrom({2, 2}, {2, 5});
    // A pointer that slips off the grid must not shorten the line or end the selection.
    grid->UpdateSelectingHighlight({-500, -500});
    EXPECT_EQ(grid->lastEndCharacter->Col, 5);

    // The result has the size of the second number and the sign of the first, and a first number
    // of 0 counts as positive: (-1, 3) gives -3, (0, -3) gives 3.
    for (auto [a, b, r] : {std::tuple{0, 3, 3}, {0, -3, 3}, {2, -3, 3}, {-1, 3, -3}, {-4, -2, -2}})
        EXPECT_EQ(CharacterGrid::AssignKeepSign(a, b), r) << a << "," << b;
}

TEST_F(GridAlone, EachCellTakesHalfTheSpacingAroundIt) {
    grid->spacing = {20, 20};
    grid->Initialize();
    grid->Setup(LetterBoard(5, 5));
    grid->Setup(LetterBoard(5, 5));  // now with the spacing of a scale above 0
    const float half = grid->CellFullWidth() / 2;
    // With a spacing of 0 the checks below would pass without showing how the gap is shared, so
    // the test stops here if there is none.
    ASSERT_GT(grid->ScaledSpacing().x, 0);
    const Vector2 c = CentreOf(2, 2);
    // A point just inside half the full width belongs to the cell, and one just past it to the
    // neighbour. There is no dead strip between cells in which a drag would lose its target.
    EXPECT_EQ(grid->GetCharacterItemAtPosition(c + Vector2{half - 0.05f, 0}), grid->ItemAt(2, 2));
    EXPECT_EQ(grid->GetCharacterItemAtPosition(c + Vector2{half + 0.05f, 0}), grid->ItemAt(2, 3));
    // World y grows upward while rows count downward, so moving up reaches row 1.
    EXPECT_EQ(grid->GetCharacterItemAtPosition(c + Vector2{0, half + 0.05f}), grid->ItemAt(1, 2));
    EXPECT_EQ(grid->GetCharacterItemAtPosition({-100, -100}), nullptr);
    // A pulsing cell (scaled up for a moment) keeps its square.
    grid->ItemAt(2, 2)->GetElement().SetLocalScale({1.22f, 1.22f, 1});
    EXPECT_EQ(grid->GetCharacterItemAtPosition(c + Vector2{half + 5, 0}), grid->ItemAt(2, 3));
}

TEST_F(GridAlone, BarsCoverTheirCellsAtTheLineAngle) {
    grid->highlightExtraSize = 10;
    grid->Initialize();
    grid->Setup(LetterBoard(6, 6));
    struct Case {
        Position start, end;
        float degrees;
    };
    // Angles count anticlockwise with y upward, so a line down and to the right is -45 and one
    // straight up is 90. A leftward line gets 180 rather than 0: the bar keeps the direction of
    // the drag. A single cell has no direction and gets 0.
    const Case cases[] = {{{1, 1}, {1, 1}, 0},   {{0, 0}, {0, 3}, 0},  {{0, 3}, {0, 0}, 180},
                          {{0, 0}, {2, 2}, -45}, {{3, 0}, {0, 3}, 45}, {{4, 2}, {1, 2}, 90}};
    const float c = grid->currentCellSize, e = grid->ScaledHighlighExtraSize();
    const float h = 96;  // the highlight sprite's height
    // The bar is scaled so that the full sprite height covers a cell plus the extra size. Cells
    // here are 100 and the extra is 10, so k is 110 / 96, about 1.146.
    const float k = (c + e) / h;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.degrees);
        Image& bar = grid->CreateNewHighlight();
        const CharacterGridItem& s = *grid->ItemAt(t.start.row, t.start.col);
        const CharacterGridItem& f = *grid->ItemAt(t.end.row, t.end.col);
        grid->PositionHighlight(bar, s, f);
        const Vector2 a = s.GetElement().AnchoredPosition(), b = f.GetElement().AnchoredPosition();
        const Element& el = bar.GetElement();
        EXPECT_NEAR(el.Rotation(), t.degrees, 1e-3);
        EXPECT_NEAR(el.AnchoredPosition().x, (a.x + b.x) / 2, 1e-3);
        EXPECT_NEAR(el.AnchoredPosition().y, (a.y + b.y) / 2 - 2, 1e-3);
        // The size is set before scaling, so the test multiplies it by k to get what is drawn. On
        // a single cell the distance is 0, and the length is 110 + 5 * 1.146, about 115.7.
        EXPECT_NEAR(el.SizeDelta().x * k, (b - a).Length() + c + e + 5 * k, 1e-3) << "drawn length";
        EXPECT_NEAR(el.SizeDelta().y * k, c + e - 10 * k, 1e-3) << "drawn thickness";
        EXPECT_NEAR(el.LocalScale().x, k, 1e-6);
    }
    // The letters under the line take the selection colour, the others keep theirs.
    grid->PositionHighlight(*grid->selectingHighlight.Get(), *grid->ItemAt(0, 0),
                            *grid->ItemAt(0, 2));
    EXPECT_EQ(grid->ItemAt(0, 1)->characterText->color, grid->letterSelectColor);
    EXPECT_EQ(grid->ItemAt(1, 1)->characterText->color, grid->letterColor);
}

TEST_F(GridAlone, BarColoursCycleCustomColoursOrComeFromTheRanges) {
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    grid->highlightType = HighlightType::Custom;
    grid->customColors = {red, green, blue};
    grid->Initialize();
    Image& bar = grid->CreateNewHighlight();
    // The number steps on before it is used: from 1 it goes to 2, which is blue, then wraps to 0
    // for red.
    grid->customColors_number = 1;
    const Color expected[] = {blue, red, green, blue};
    for (const Color& want : expected) {
        grid->AssignHighlighColor(bar);
        EXPECT_EQ(bar.color, Color(want.r, want.g, want.b, 0.75f));
    }
    // A found word's bar takes one more step, then copies the dragged bar's colour.
    grid->Setup(LetterBoard(4, 4));
    // From 0 the press steps to 1, green. The found word steps to 2 but copies green from the
    // dragged bar, so the press after it wraps to 0, red, and blue is skipped.
    grid->customColors_number = 0;
    grid->AssignHighlighColor(*grid->selectingHighlight.Get());  // the press: green
    grid->HighlightWord({0, 0}, {0, 3}, true);                   // steps to blue, shows green
    EXPECT_EQ(grid->highlights.back()->color, Color(0, 1, 0, 0.75f));
    grid->AssignHighlighColor(bar);
    EXPECT_EQ(bar.color, Color(1, 0, 0, 0.75f)) << "the next press takes the colour after that";

    grid->customColors.clear();
    LogCapture log;
    grid->AssignHighlighColor(bar);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"[CharacterGrid] Custom Colors is empty."});
    // With no colours to choose from the bar turns white and keeps the usual alpha, so it still
    // shows.
    EXPECT_EQ(bar.color, Color(1, 1, 1, 0.75f));

    grid->highlightType = HighlightType::Range;
    // An equal minimum and maximum leaves one possible value, 51 / 255 = 0.2, which makes red and
    // green certain and leaves blue as the one random channel.
    grid->redMin = grid->redMax = 51;
    grid->greenMin = 0, grid->greenMax = 0;
    grid->blueMin = 200, grid->blueMax = 255;
    // Repeated draws make a value outside the range, or one between whole steps, likely to show
    // up.
    for (int i = 0; i < 50; ++i) {
        grid->AssignHighlighColor(bar);
        EXPECT_FLOAT_EQ(bar.color.r, 0.2f);
        EXPECT_EQ(bar.color.g, 0);
        EXPECT_GE(bar.color.b, 200 / 255.0f);
        EXPECT_EQ(std::round(bar.color.b * 255), bar.color.b * 255) << "whole steps of 1/255";
    }
}

TEST_F(GridAlone, ClearRemovesBarsAndHidesTheGridUntilTheNextBoardFadesIn) {
    grid->Initialize();
    grid->Setup(LetterBoard(5, 5));
    grid->HighlightWord({0, 0}, {0, 4}, false);
    // A selection is left open so that Clear is tested in the middle of a drag, with a start cell
    // that goes back to the pool.
    grid->isSelecting = true;
    CharacterGridItem* s = grid->ItemAt(1, 1);
    grid->startCharacter = WeakRef<CharacterGridItem>(s, s->Life());
    grid->Clear();
    // The child count is read after one frame, so the test does not demand that the bar leaves its
    // container at once.
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(grid->highlights.empty());
    EXPECT_TRUE(grid->characterItems.empty());
    EXPECT_FALSE(grid->isSelecting);
    EXPECT_EQ(grid->gridOverlayContainer->ChildCount(), 1u) << "only the dragged bar is left";
    CanvasGroup* group = grid->gridContainer->GetComponent<CanvasGroup>();
    // The grid stays invisible after Clear; the next Setup starts the fade that brings it back.
    EXPECT_EQ(group->alpha, 0);

    grid->Setup(LetterBoard(5, 5));
    // 30 frames are 500 ms, enough for the fade. The manual clock and the engine are moved on by
    // the same amount.
    for (int i = 0; i < 30; ++i) {
        clock.Advance(1000.0 / 60);
        engine.Tick(1.0f / 60);
    }
    EXPECT_EQ(group->alpha, 1) << "faded in over 400 ms";
}

// --- With the controller and the real scene ------------------------------------------------

class GridInPlay : public test::PanelFixture {
  protected:
    Vector2 Centre(int row, int col) const {
        return grid->ItemAt(row, col)->GetElement().LocalToWorldPoint({0, 0});
    }
    // Presses and moves but does not release, so that tests can look at the open selection; the
    // caller has to release. The path goes in four quarter steps with a frame after each, so cells
    // on the way are passed as in a real drag.
    void Drag(Position from, Position to) {
        PointerInput& input = engine.Input();
        input.Press(Centre(from.row, from.col));
        engine.Tick(1.0f / 60);
        for (int i = 1; i <= 4; ++i) {
            const Vector2 a = Centre(from.row, from.col), b = Centre(to.row, to.col);
            input.Move(a + (b - a) * (static_cast<float>(i) / 4));
            engine.Tick(1.0f / 60);
        }
    }
};

TEST_F(GridInPlay, AWordDraggedOverIsFoundMarkedBarredAndFloatsAway) {
    Load();
    StartMode(4);
    // The Tutorial's first word lies from (0, 1) down-right to (2, 3).
    Drag({0, 1}, {2, 3});
    EXPECT_TRUE(grid->isSelecting);
    EXPECT_TRUE(grid->selectingHighlight->GetElement().ActiveSelf());
    EXPECT_EQ(grid->lastEndCharacter->Row, 2);
    EXPECT_EQ(grid->ItemAt(1, 2)->characterText->color, grid->letterSelectColor);
    // The cell the line ends on pulses; one the drag never reached does not.
    const Animator* end = grid->ItemAt(2, 3)->GetElement().GetComponent<Animator>();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->CurrentState(), "word_ani");
    EXPECT_TRUE(end->IsPlaying());
    EXPECT_FALSE(grid->ItemAt(5, 5)->GetElement().GetComponent<Animator>()->IsPlaying());
    // The release is handled inside the call: the checks that follow run without another tick.
    engine.Input().Release(Centre(2, 3));

    EXPECT_EQ(controller->FoundWords().count("emu"), 1u);
    EXPECT_FALSE(grid->isSelecting);
    EXPECT_FALSE(grid->selectingHighlight->GetElement().ActiveSelf());
    ASSERT_EQ(grid->highlights.size(), 1u);
    // The three cells are (0, 1), (1, 2) and (2, 3). They keep the selection colour although the
    // dragged bar is hidden, because they are now marked as found.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(grid->ItemAt(i, 1 + i)->IsFound);
        EXPECT_EQ(grid->ItemAt(i, 1 + i)->characterText->color, grid->letterSelectColor);
    }
    EXPECT_EQ(grid->ItemAt(0, 0)->characterText->color, grid->letterColor);
    Element* floating = grid->gridOverlayContainer->FindChild("found_word_floating_text");
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->GetComponent<Text>()->text, "emu") << "as the controller returned it";
    const float startY = floating->AnchoredPosition().y;
    // The text has risen 37.5 after half a second. The tolerance of 2 allows for where the frames
    // fall.
    Run(0.5f);
    EXPECT_NEAR(floating->AnchoredPosition().y - startY, 37.5f, 2);
    // After 1.1 seconds in all, the text has removed itself, so later finds do not pile up texts
    // in the overlay.
    Run(0.6f);
    EXPECT_EQ(grid->gridOverlayContainer->FindChild("found_word_floating_text"), nullptr);

    // A wrong line finds nothing and leaves no bar.
    Drag({5, 0}, {5, 3});
    engine.Input().Release(Centre(5, 3));
    EXPECT_EQ(grid->highlights.size(), 1u);
    EXPECT_EQ(controller->FoundWords().size(), 1u);
}

TEST_F(GridInPlay, AReleaseAfterTheTimeRanOutAsksNothingAndEndsTheSelection) {
    Load();
    StartMode(3);
    // The run starts paused; without this the clock would stand still and the wait for the end of
    // time below would not finish.
    controller->SetIsPause(false);
    // A correct word is dragged on purpose: had the release been passed on as usual, it would have
    // been found.
    const WordPlacement& p = controller->ActiveBoard()->wordPlacements.front();
    const int n = static_cast<int>(p.word.size()) - 1;
    // Steps from the first letter to the last: the length less one, times the direction, for the
    // row and the column.
    const Position last(p.startingPosition.row + n * p.verticalDirection,
                        p.startingPosition.col + n * p.horizontalDirection);
    Drag(p.startingPosition, last);
    while (controller->ActiveBoardState() == BoardState::BoardActive) Run(0.5f);
    ASSERT_EQ(controller->ActiveBoardState(), BoardState::TimesUp);
    // The release comes after the board has ended. The selection must still be closed and its bar
    // hidden, or the drag would stay open.
    engine.Input().Release(Centre(last.row, last.col));
    EXPECT_TRUE(controller->FoundWords().empty());
    EXPECT_TRUE(grid->highlights.empty());
    EXPECT_FALSE(grid->isSelecting);
    EXPECT_FALSE(grid->selectingHighlight->GetElement().ActiveSelf());
    EXPECT_EQ(grid->gridOverlayContainer->FindChild("found_word_floating_text"), nullptr);
}

TEST_F(GridInPlay, JapaneseBoardsUseTheJapaneseLetterFont) {
    // Language 2 is Japanese. It is chosen when the scene is loaded, before any cell is given its
    // font.
    Load(2);
    StartMode(4);
    // All cells of the board are checked, since they come from a pool and one could carry a font
    // from earlier use.
    for (const auto& row : grid->characterItems)
        for (const auto& cell : row) EXPECT_EQ(cell->characterText->font, grid->letterFont_JPN);
}

}  // namespace
}  // namespace lexora
