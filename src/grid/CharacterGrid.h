// The letter grid of the game screen: the board's letters in pooled cells sized to the grid's
// area, the drag selection snapped to the eight directions, the coloured bars over found words and
// the found word floating away.
//
// Index:
//   CharacterGrid.cpp            authored fields, building the elements, Setup / Clear, layout
//   CharacterGrid_Selection.cpp  hit test, press / drag / release, bars, colours, floating words
//   CharacterGrid_Keys.cpp       the board by keys: a cell cursor, anchoring, extending along one
//                                of the eight directions, submitting through the same release
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Position.h"
#include "grid/ObjectPool.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/EnumNames.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Key.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class CharacterGridItem;
class Image;
class Text;

// How the bars' colours are chosen.
enum class HighlightType : int { Random = 0, Range = 1, Custom = 2 };

template <>
struct EnumNames<HighlightType> {
    static constexpr EnumName<HighlightType> kNames[] = {
        {HighlightType::Random, "Random"},
        {HighlightType::Range, "Range"},
        {HighlightType::Custom, "Custom"},
    };
};

class CharacterGrid final : public Component {
  public:
    static constexpr std::string_view kTypeName = "CharacterGrid";

    // Inner margin of the grid container on each side.
    static constexpr float kGridMargin = 20;
    // Cells made up front; the pool grows to the largest board shown.
    static constexpr int kInitialPoolSize = 25;

    CharacterGrid();
    ~CharacterGrid() override;

    // --- Authored ---------------------------------------------------------------------------
    // Given to every cell's animator; holds the state "word_ani" played on the selection's end.
    std::vector<Animator::State> rac;
    // Largest cell edge; also the cell size at which letters are drawn at scale 1.
    float maxCellSize = 100;
    Vector2 spacing{};  // gap between cells at scale 1
    std::string letterFont = "bold";
    std::string letterFont_JPN = "japanese_bold";
    std::int32_t letterFontSize = 56;
    Color letterColor{0.169f, 0.176f, 0.259f, 1};
    Color letterSelectColor = Color::White();
    Vector2 letterOffsetInCell{};
    // Sprite of a bar, drawn nine-sliced.
    std::string highlightSprite = "highlight";
    float highlightExtraSize = 0;
    float highlightAlpha = 1;
    HighlightType highlightType = HighlightType::Random;
    std::int32_t redMin = 0, redMax = 255;
    std::int32_t greenMin = 0, greenMax = 255;
    std::int32_t blueMin = 0, blueMax = 255;
    std::vector<Color> customColors;
    // The bar over a word the player did not find before the time ran out: an outline, so it
    // reads apart from the found words' filled bars.
    std::string missedHighlightSprite = "highlight_missed";
    Color missedHighlightColor{0.702f, 0.149f, 0.118f, 1};
    // The ring a Classic hint puts around a word's first letter.
    std::string hintMarkerSprite = "ring";
    Color hintMarkerColor{0, 0.447f, 0.698f, 1};

    // --- Working state ------------------------------------------------------------------------
    Board currentBoard;
    WeakRef<Element> gridContainer;         // the cells, under a grid layout and a canvas group
    WeakRef<Element> gridOverlayContainer;  // the bars and floating words
    std::unique_ptr<ObjectPool> characterPool;
    // The cell of every board position, by row, then column.
    std::vector<std::vector<WeakRef<CharacterGridItem>>> characterItems;
    std::vector<WeakRef<Image>> highlights;     // one permanent bar per found or missed word
    std::vector<WeakRef<Element>> cellMarkers;  // hint rings on show
    float currentScale = 0;                     // currentCellSize / maxCellSize; 0 before a board
    float currentCellSize = 0;

    WeakRef<Image> selectingHighlight;  // the bar shown from press to release
    bool isSelecting = false;
    WeakRef<CharacterGridItem> startCharacter;
    WeakRef<CharacterGridItem> lastEndCharacter;  // keeps its value after release
    std::int32_t customColors_number = 0;         // index of the last custom colour taken

    // --- Derived ------------------------------------------------------------------------------
    Vector2 ScaledSpacing() const { return spacing * currentScale; }
    float ScaledHighlighExtraSize() const { return highlightExtraSize * currentScale; }
    Vector2 ScaledLetterOffsetInCell() const { return letterOffsetInCell * currentScale; }
    float CellFullWidth() const { return currentCellSize + ScaledSpacing().x; }
    float CellFullHeight() const { return currentCellSize + ScaledSpacing().y; }

    // --- Layout and letters -------------------------------------------------------------------
    // Builds the grid's elements; once, before any other call (a second call does nothing).
    void Initialize();
    // Shows a board, after clearing the one before.
    void Setup(const Board& board);
    // Removes the board shown; the grid stays transparent until the next Setup fades it in.
    void Clear();
    // Lays out the grid container for a board size; the cell size.
    float SetupGridContainer(int rows, int columns);
    // One cell element "character_grid_item" with its letter child "character_text".
    CharacterGridItem& CreateCharacterGridItem();
    bool IsInitialized() const { return static_cast<bool>(gridContainer); }

    // --- Selection and highlights ---------------------------------------------------------------
    // The cell under a world point, or null.
    CharacterGridItem* GetCharacterItemAtPosition(Vector2 screenPoint) const;
    // Moves the selection's end to the cell under the point (snapped) and redraws the bar.
    void UpdateSelectingHighlight(Vector2 screenPosition);
    // |b| with the sign of a (a = 0 counts as positive).
    static int AssignKeepSign(int a, int b);
    void PositionHighlight(Image& highlight, const CharacterGridItem& start,
                           const CharacterGridItem& end);
    Image& CreateNewHighlight();
    void AssignHighlighColor(Image& highlight);
    // A permanent bar over a found word; with useSelectedColour it copies the selecting bar's.
    void HighlightWord(Position start, Position end, bool useSelectedColour);
    // A word found before the board was saved: its bar (the next colour, as a find would take)
    // and its letters marked found, with no floating word.
    void RestoreFoundWord(Position start, Position end);
    // A bar over a word that was not found, in the missed style; its letters keep their colour.
    void HighlightMissed(Position start, Position end);
    // A ring around one cell, gone with the board; null outside the board.
    Element* MarkCell(Position cell);
    void wordFound(const CharacterGridItem& start, const CharacterGridItem& end);
    void wordChangeColor(const CharacterGridItem& start, const CharacterGridItem& end);
    Text& CreateFloatingText(const std::string& text, Color colour, Vector2 position);
    // The found word's float: its text over an outline, kept inside the board, rising and
    // fading.
    void FloatFoundWord(const std::string& word, Color colour, Vector2 middle);
    static Color FloatingOutlineColour(Color bar);

    // The letters' size at scale 1: the authored size, times the display's for large text.
    std::int32_t LetterFontSize() const;

    // The cell at a board position, or null outside the board.
    CharacterGridItem* ItemAt(int row, int col) const;

    // The steps a press, a drag and a release take, shared with the keys.
    bool BeginSelection(CharacterGridItem& cell);
    void SetSelectionEnd(CharacterGridItem& end);
    // Asks the controller about the selection, as a release does, then ends it.
    void EndSelection();
    // Ends the selection without asking anything.
    void CancelSelection();

    // --- The board by keys ----------------------------------------------------------------------
    // The cell the keys are on while the board has keyboard focus; nothing otherwise.
    std::optional<Position> KeyCursor();
    // The selection being made (by pointer or keys): its first and current last cell.
    std::optional<std::pair<Position, Position>> CurrentSelection() const;
    // A key while the board has focus; whether the board took it.
    bool OnBoardKey(const KeyEvent& event);
    // Keys of the game screen wherever the focus is (H the hint, P the pause, Escape ending a
    // selection made by keys).
    bool OnScreenKey(const KeyEvent& event);

    // --- Component ----------------------------------------------------------------------------
    bool WantsPointer() const override { return true; }
    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    void Fields(Archive& ar) override;

  private:
    // Moves the cursor, or the selection's end, one step (dr, dc); false when the board ends there.
    bool StepKeys(int dr, int dc);
    void PlaceCursor();
    bool HasKeyFocus();

    Position cursor{0, 0};
    bool keySelection = false;  // the selection was begun by keys
    int keyDirRow = 0, keyDirCol = 0, keyLength = 0;
    WeakRef<Element> cursorElement;
    Subscription focusStop;
    Subscription screenKeys;

    // Every letter back to its resting colour: selected if its cell is found, else plain.
    void ResetLetterColours();
    // Puts a bar's element over the line from start to end.
    void PlaceBar(Image& bar, const CharacterGridItem& start, const CharacterGridItem& end);
    // A bar element `name` in the overlay, below the bar being dragged.
    Image& CreateBarImage(const std::string& name, const std::string& sprite);
    bool BoardIsActive() const;
    bool JapaneseLetters() const;
    // Board cells from start to end, stepping by the sign of the difference on each axis.
    template <class Visit>
    void ForEachCellOnLine(const CharacterGridItem& start, const CharacterGridItem& end,
                           Visit visit) const;
};

}  // namespace lexora
