// The grid's authored fields, its elements, showing and clearing a board, and the layout of the
// cells. Selection and highlights are in CharacterGrid_Selection.cpp.
#include "grid/CharacterGrid.h"

#include <algorithm>
#include <cmath>

#include "board/Utf16.h"
#include "game/WordSearchController.h"
#include "grid/CharacterGridItem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/DisplaySettings.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/Tween.h"

namespace lexora {
namespace {

constexpr float kFadeInMilliseconds = 400;

// Upper case for letters that have it; Hangul and kana have no case and stay as they are.
char16_t ToUpper(char16_t c) {
    // Plain ASCII letters, moved by the fixed distance between the two cases.
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
    // Latin-1 letters (à to þ, except the division sign).
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    return c;
}

}  // namespace

CharacterGrid::CharacterGrid() = default;

CharacterGrid::~CharacterGrid() = default;

// Only the authored settings go through the archive. Elements, cells, highlights and selection are
// working state, which Initialize and Setup build again.
void CharacterGrid::Fields(Archive& ar) {
    Field(ar, "rac", rac);
    Field(ar, "maxCellSize", maxCellSize);
    Field(ar, "spacing", spacing);
    Field(ar, "letterFont", letterFont);
    Field(ar, "letterFont_JPN", letterFont_JPN);
    Field(ar, "letterFontSize", letterFontSize);
    Field(ar, "letterColor", letterColor);
    Field(ar, "letterSelectColor", letterSelectColor);
    Field(ar, "letterOffsetInCell", letterOffsetInCell);
    Field(ar, "highlightSprite", highlightSprite);
    Field(ar, "highlightExtraSize", highlightExtraSize);
    Field(ar, "highlightAlpha", highlightAlpha);
    Field(ar, "highlightType", highlightType);
    Field(ar, "redMin", redMin);
    Field(ar, "redMax", redMax);
    Field(ar, "greenMin", greenMin);
    Field(ar, "greenMax", greenMax);
    Field(ar, "blueMin", blueMin);
    Field(ar, "blueMax", blueMax);
    Field(ar, "customColors", customColors);
    Field(ar, "missedHighlightSprite", missedHighlightSprite);
    Field(ar, "missedHighlightColor", missedHighlightColor);
    Field(ar, "hintMarkerSprite", hintMarkerSprite);
    Field(ar, "hintMarkerColor", hintMarkerColor);
}

// Language index 2 selects the Japanese letter font. With no controller around, the answer is
// false and the normal font is used.
bool CharacterGrid::JapaneseLetters() const {
    const WordSearchController* controller = WordSearchController::TryInstance();
    return controller && controller->Language() == 2;
}

// Builds the child elements, the cell pool and the selecting bar once. IsInitialized tests
// gridContainer, so that reference doubles as the guard against a second build, and Setup may call
// this on demand.
void CharacterGrid::Initialize() {
    if (IsInitialized()) return;
    Element& self = GetElement();
    Engine& engine = GetEngine();

    // The bars go under the letters: the overlay comes first, the cells after it.
    Element& overlay = self.CreateChild("grid_overlay_container");
    overlay.StretchToParent();
    overlay.SetAnchoredPosition({0, 0});
    gridOverlayContainer = overlay.Ref();

    Element& container = self.CreateChild("grid_container");
    container.StretchToParent();
    container.SetAnchoredPosition({0, 0});
    container.AddComponent<GridLayoutGroup>();
    // Starts transparent; Setup fades the group in once a board has been laid out.
    container.AddComponent<CanvasGroup>().alpha = 0;
    gridContainer = container.Ref();

    // The pool copies this cell, so whatever CreateCharacterGridItem puts on it is the starting
    // point of each pooled cell. It is switched off because it is a pattern and not part of a
    // board.
    CharacterGridItem& templateItem = CreateCharacterGridItem();
    Element& templateCell = templateItem.GetElement();
    templateCell.SetName("template_character_grid_item");
    templateCell.SetActive(false);

    Element& poolElement = self.CreateChild("character_pool");
    poolElement.SetActive(false);
    characterPool = std::make_unique<ObjectPool>(templateCell, kInitialPoolSize, poolElement);

    characterItems.clear();
    highlights.clear();
    for (const WeakRef<Element>& marker : cellMarkers)
        if (Element* e = marker.Get()) GetEngine().Destroy(*e);
    cellMarkers.clear();
    // One bar serves every selection: it is made here, hidden, and Clear hides it again. The weak
    // reference is checked before use.
    Image& selecting = CreateNewHighlight();
    selecting.GetElement().SetActive(false);
    selectingHighlight = WeakRef<Image>(&selecting, selecting.Life());

    // A random starting index, drawn again in Clear, varies where the custom colours begin from
    // board to board.
    customColors_number = engine.Rand().Range(0, static_cast<int>(customColors.size()));
}

// Builds the pattern cell: a transparent hit area, the item and its animator on the cell, and the
// letter as a child. Having the letter on its own element lets Setup scale and shift it without
// touching the cell's square.
CharacterGridItem& CharacterGrid::CreateCharacterGridItem() {
    Element& cell = GetElement().CreateChild("character_grid_item");
    // A clear image, so the cell's whole square takes the pointer.
    Image& hitArea = cell.AddComponent<Image>();
    hitArea.color = Color::Clear();
    hitArea.raycastTarget = true;
    CharacterGridItem& item = cell.AddComponent<CharacterGridItem>();
    cell.AddComponent<Animator>().states = rac;

    Element& letter = cell.CreateChild("character_text");
    Text& text = letter.AddComponent<Text>();
    // Font, size and colour are only starting values here; Setup writes them again for each cell
    // it shows, so a change of language or text scale reaches pooled cells with the next board.
    text.font = JapaneseLetters() ? letterFont_JPN : letterFont;
    text.fontSize = LetterFontSize();
    text.color = letterColor;
    text.alignment = TextAnchor::MiddleCenter;
    letter.AddComponent<ContentSizeFitter>();
    letter.SetAnchoredPosition(letterOffsetInCell);
    item.characterText = WeakRef<Text>(&text, text.Life());
    return item;
}

// Empties the grid but keeps its elements and pool for the next board. Before Initialize there is
// no pool or container to work on, hence the early return.
void CharacterGrid::Clear() {
    if (!IsInitialized()) return;
    // Cells are reused, not destroyed. The references in characterItems must go as well, or old
    // board positions would still lead to cells the pool can hand out for other positions.
    characterPool->ReturnAllObjectsToPool();
    characterItems.clear();

    // Bars are not pooled, so each one's element is destroyed; a bar that is already gone is
    // skipped through its weak reference.
    for (const WeakRef<Image>& bar : highlights)
        if (Image* image = bar.Get()) GetEngine().Destroy(image->GetElement());
    highlights.clear();

    // A selection cannot outlive its board: its cells go back to the pool.
    isSelecting = false;
    startCharacter = {};
    if (Image* selecting = selectingHighlight.Get()) selecting->GetElement().SetActive(false);

    Element& container = *gridContainer.Get();
    // A fade-in still running from the last board would bring the empty grid back.
    if (Tween* fade = Tween::GetTween(container, TweenType::CanvaGroup)) fade->DestroyTween();
    if (CanvasGroup* group = container.GetComponent<CanvasGroup>()) group->alpha = 0;

    customColors_number = GetEngine().Rand().Range(0, static_cast<int>(customColors.size()));
}

// The authored size times the display's text scale, rounded to the nearest whole number: 56 at a
// scale of 1.3 is 72.8, so 73. Without a display service the factor is 1.
std::int32_t CharacterGrid::LetterFontSize() const {
    const DisplaySettings* display = GetEngine().Service<DisplaySettings>();
    const float k = display ? display->TextScale() : 1;
    return static_cast<std::int32_t>(std::lround(static_cast<float>(letterFontSize) * k));
}

// Clears the old board before checking the new one, so a refused board leaves the grid empty and
// transparent. Otherwise it sizes the cells, fills them row by row, forces the layout and starts
// the fade-in.
void CharacterGrid::Setup(const Board& board) {
    if (!IsInitialized()) Initialize();
    Clear();
    if (board.rowSize <= 0 || board.columnSize <= 0 ||
        board.boardCharacters.size() != static_cast<size_t>(board.rowSize)) {
        Log::Error("[CharacterGrid] The board to show has no cells or a wrong number of rows.");
        return;
    }

    // The cell size has to come first, as the scale is derived from it: with maxCellSize 100, a 60
    // unit cell gives 0.6, and letters are drawn at 60 percent. A maxCellSize of 0 or less gives
    // scale 0 instead of a division by zero.
    currentCellSize = SetupGridContainer(board.rowSize, board.columnSize);
    currentScale = maxCellSize > 0 ? currentCellSize / maxCellSize : 0;

    Element& container = *gridContainer.Get();
    const bool japanese = JapaneseLetters();
    for (size_t r = 0; r < board.boardCharacters.size(); ++r) {
        characterItems.emplace_back();
        const std::u16string& row = board.boardCharacters[r];
        for (size_t c = 0; c < row.size(); ++c) {
            Element& cell = characterPool->GetObject();
            cell.SetName("character_grid_item");  // copies start with the template's name
            CharacterGridItem* item = cell.GetComponent<CharacterGridItem>();
            if (!item) {
                // A copy lost its cell component (the type is not registered): nothing to show.
                Log::Error("[CharacterGrid] A pooled cell has no CharacterGridItem: " +
                           cell.Path());
                return;
            }
            // A pooled cell may have served another position on an earlier board, so its row,
            // column, found mark and letter style are all written afresh.
            item->Row = static_cast<std::int32_t>(r);
            item->Col = static_cast<std::int32_t>(c);
            cell.SetActive(true);
            cell.SetParent(container);  // last child: the layout reads them row-major
            item->IsFound = false;

            if (Text* text = item->characterText.Get()) {
                const std::u16string letter(1, ToUpper(row[c]));
                // A code unit that cannot be converted on its own, such as half of a surrogate
                // pair, leaves the cell blank.
                text->SetText(Utf16::ToUtf8(letter).value_or(""));
                text->color = letterColor;
                text->font = japanese ? letterFont_JPN : letterFont;
                text->fontSize = LetterFontSize();
                Element& letterElement = text->GetElement();
                // The font size stays at its scale 1 value and the element is scaled instead; the
                // offset shrinks by the same factor, so the letter keeps its relative place in the
                // cell.
                letterElement.SetLocalScale({currentScale, currentScale, 1});
                letterElement.SetAnchoredPosition(ScaledLetterOffsetInCell());
            }
            // Items are added in column order under the row opened above, which is what lets
            // ItemAt index directly by row and column.
            characterItems.back().push_back(WeakRef<CharacterGridItem>(item, item->Life()));
        }
    }
    currentBoard = board;

    // Place the cells now rather than at the end of the frame, so a press in this frame and
    // anything reading cell positions sees the new board.
    if (GridLayoutGroup* layout = container.GetComponent<GridLayoutGroup>())
        layout->LayoutChildren();

    if (CanvasGroup* group = container.GetComponent<CanvasGroup>())
        Tween::CanvasGroupAlpha(*group, TweenStyle::EaseOut, 0, 1, kFadeInMilliseconds);
}

// Finds the largest square cell that fits both ways, capped at maxCellSize, and configures the
// layout with it. For a 640 x 640 area, no spacing, 10 columns and 8 rows, the margins leave 600:
// 60 across, 75 down, so the size is 60.
float CharacterGrid::SetupGridContainer(int rows, int columns) {
    if (!IsInitialized() || rows <= 0 || columns <= 0) return 0;
    Element& container = *gridContainer.Get();
    const Vector2 area = container.Size();
    // The spacing of the board before: the new scale is not known until the size is.
    const Vector2 s = ScaledSpacing();
    const float margins = 2 * kGridMargin;
    // A row of n cells has n - 1 gaps; the margins are taken off once for both sides together.
    const float cellWidth =
        (area.x - s.x * static_cast<float>(columns - 1) - margins) / static_cast<float>(columns);
    const float cellHeight =
        (area.y - s.y * static_cast<float>(rows - 1) - margins) / static_cast<float>(rows);
    // Where gaps and margins exceed the area the quotient is negative, and the size becomes 0.
    const float size = std::max(0.0f, std::min({cellWidth, cellHeight, maxCellSize}));

    if (GridLayoutGroup* layout = container.GetComponent<GridLayoutGroup>()) {
        const int margin = static_cast<int>(kGridMargin);
        layout->cellSize = {size, size};
        layout->spacing = s;
        layout->padding = Padding{margin, margin, margin, margin};
        // Cells are square, so one direction usually has room left over; centring divides it
        // between the two sides.
        layout->childAlignment = TextAnchor::MiddleCenter;
        // The layout must break the line after exactly this many children, because Setup adds the
        // cells as one row-major sequence with no row elements.
        layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = columns;
    }
    return size;
}

// Gives null for any position while no board is shown, since Clear empties characterItems. Each
// row is checked against its own length, and a cell that no longer exists also comes back as null
// through its weak reference.
CharacterGridItem* CharacterGrid::ItemAt(int row, int col) const {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= characterItems.size()) return nullptr;
    const auto& cells = characterItems[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= cells.size()) return nullptr;
    return cells[static_cast<size_t>(col)].Get();
}

}  // namespace lexora
