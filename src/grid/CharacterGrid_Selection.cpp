// Selection and highlights of the letter grid: the hit test, press / drag / release, the snapped
// line, the bars with their colours, and the found word floating away.
#include <cmath>
#include <cstdlib>

#include "game/WordSearchController.h"
#include "grid/CharacterGrid.h"
#include "grid/CharacterGridItem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Input.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/SpriteCatalog.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/ColorContrast.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/Tween.h"

namespace lexora {
namespace {

constexpr float kFloatRise = 75;
constexpr float kFloatMilliseconds = 1000;
// The floating word keeps its bar's colour, so it is drawn over an outline that reads against
// the bar: copies of the word this far around it, in layout units at scale 1.
constexpr float kOutlineWidth = 3;
constexpr Color kOutlineDark{0.08f, 0.08f, 0.12f, 1};
constexpr Color kOutlineLight{1, 1, 1, 1};
constexpr float kRadiansToDegrees = 57.29577951308232f;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

bool CharacterGrid::BoardIsActive() const {
    const WordSearchController* controller = WordSearchController::TryInstance();
    return controller && controller->ActiveBoardState() == BoardState::BoardActive;
}

template <class Visit>
void CharacterGrid::ForEachCellOnLine(const CharacterGridItem& start, const CharacterGridItem& end,
                                      Visit visit) const {
    const int dr = end.Row - start.Row, dc = end.Col - start.Col;
    const int stepR = Sign(dr), stepC = Sign(dc);
    const int n = std::max(std::abs(dr), std::abs(dc));
    for (int i = 0; i <= n; ++i)
        if (CharacterGridItem* cell = ItemAt(start.Row + i * stepR, start.Col + i * stepC))
            visit(*cell);
}

CharacterGridItem* CharacterGrid::GetCharacterItemAtPosition(Vector2 screenPoint) const {
    const Element* container = gridContainer.Get();
    if (!container) return nullptr;
    const float fullW = CellFullWidth(), fullH = CellFullHeight();
    // Measured from each cell's centre in the container's frame rather than in the cell's own,
    // so a cell's pulse (it scales up for a moment) does not widen its square.
    const Vector2 point = container->WorldToLocalPoint(screenPoint);
    for (const auto& row : characterItems)
        for (const WeakRef<CharacterGridItem>& ref : row) {
            CharacterGridItem* cell = ref.Get();
            if (!cell) continue;
            // Each cell's square reaches halfway into the spacing around it.
            const Vector2 local =
                point - cell->GetElement().LocalPosition() + Vector2{fullW / 2, fullH / 2};
            if (local.x >= 0 && local.x < fullW && local.y >= 0 && local.y < fullH) return cell;
        }
    return nullptr;
}

int CharacterGrid::AssignKeepSign(int a, int b) {
    return a >= 0 ? std::abs(b) : -std::abs(b);
}

void CharacterGrid::OnPointerDown(const PointerEventData& data) {
    if (!BoardIsActive()) return;
    // The pointer takes over from the keys: a selection made by keys ends unasked.
    if (keySelection) CancelSelection();
    if (CharacterGridItem* hit = GetCharacterItemAtPosition(data.position)) BeginSelection(*hit);
}

bool CharacterGrid::BeginSelection(CharacterGridItem& cell) {
    Image* selecting = selectingHighlight.Get();
    if (!selecting) return false;
    isSelecting = true;
    startCharacter = WeakRef<CharacterGridItem>(&cell, cell.Life());
    // Left empty until the end is set to the first cell, so its pulse plays too.
    lastEndCharacter = {};
    AssignHighlighColor(*selecting);
    selecting->GetElement().SetActive(true);
    SetSelectionEnd(cell);
    return true;
}

void CharacterGrid::OnDrag(const PointerEventData& data) {
    if (BoardIsActive()) UpdateSelectingHighlight(data.position);
}

void CharacterGrid::UpdateSelectingHighlight(Vector2 screenPosition) {
    if (!isSelecting) return;
    CharacterGridItem* start = startCharacter.Get();
    Image* selecting = selectingHighlight.Get();
    if (!start || !selecting) return;

    CharacterGridItem* end = lastEndCharacter.Get();
    if (CharacterGridItem* hit = GetCharacterItemAtPosition(screenPosition)) {
        int dc = hit->Col - start->Col;
        int dr = hit->Row - start->Row;
        if (dc == 0 || dr == 0 || dr == dc) {
            end = hit;
        } else {
            // Snap to the nearest of the eight directions: horizontal or vertical when one axis
            // clearly dominates, otherwise the diagonal as long as the row distance.
            if (std::abs(dc) > std::abs(dr)) {
                if (std::abs(dc) - std::abs(dr) > std::abs(dr))
                    dr = 0;
                else
                    dc = AssignKeepSign(dc, dr);
            } else {
                if (std::abs(dr) - std::abs(dc) > std::abs(dc))
                    dc = 0;
                else
                    dc = AssignKeepSign(dc, dr);
            }
            // A diagonal may run off the side: shorten it to the last column.
            if (start->Col + dc < 0) {
                dc = -start->Col;
                dr = AssignKeepSign(dr, dc);
            }
            if (start->Col + dc >= currentBoard.columnSize) {
                dc = currentBoard.columnSize - 1 - start->Col;
                dr = AssignKeepSign(dr, dc);
            }
            end = ItemAt(start->Row + dr, start->Col + dc);
        }
    }
    SetSelectionEnd(end ? *end : *start);
}

void CharacterGrid::SetSelectionEnd(CharacterGridItem& end) {
    CharacterGridItem* start = startCharacter.Get();
    Image* selecting = selectingHighlight.Get();
    if (!isSelecting || !start || !selecting) return;
    const bool moved = &end != lastEndCharacter.Get();
    PositionHighlight(*selecting, *start, end);
    lastEndCharacter = WeakRef<CharacterGridItem>(&end, end.Life());
    // Only a new end cell restarts its pulse: replaying it on every pointer move would hold it
    // on its first frame. Reduced motion has no pulse; the bar and the letters' colour show the
    // end well enough.
    if (moved && !Tweens(GetEngine()).MotionReduced())
        if (Animator* animator = end.GetElement().GetComponent<Animator>())
            animator->Play("word_ani");
}

void CharacterGrid::PositionHighlight(Image& bar, const CharacterGridItem& start,
                                      const CharacterGridItem& end) {
    PlaceBar(bar, start, end);
    wordChangeColor(start, end);
}

void CharacterGrid::PlaceBar(Image& bar, const CharacterGridItem& start,
                             const CharacterGridItem& end) {
    const Vector2 a = start.GetElement().AnchoredPosition();
    const Vector2 b = end.GetElement().AnchoredPosition();
    const Vector2 ab = b - a;
    const float d = ab.Length();
    const float c = currentCellSize;
    const float e = ScaledHighlighExtraSize();
    float h = c + e;  // without the sprite's size the bar is drawn at scale 1
    if (const SpriteInfo* sprite = Sprites(GetEngine()).Find(bar.sprite);
        sprite && sprite->size.y > 0)
        h = sprite->size.y;
    const float k = h > 0 ? (c + e) / h : 1;

    Element& element = bar.GetElement();
    element.SetAnchoredPosition(a + ab / 2 + Vector2{0, -2});
    element.SetLocalScale({k, k, 1});
    element.SetSizeDelta({(d + c + e) / (k > 0 ? k : 1) + 5, h - 10});
    element.SetRotation(d > 0 ? std::atan2(ab.y, ab.x) * kRadiansToDegrees : 0);
}

Image& CharacterGrid::CreateBarImage(const std::string& name, const std::string& sprite) {
    Element& overlay = gridOverlayContainer.Get() ? *gridOverlayContainer.Get() : GetElement();
    Element& element = overlay.CreateChild(name);
    element.SetAnchors({0, 1}, {0, 1});
    Image& image = element.AddComponent<Image>();
    image.sprite = sprite;
    image.type = Image::Type::Sliced;
    image.fillCenter = true;
    // The bar being dragged stays above every permanent one.
    if (Image* selecting = selectingHighlight.Get()) selecting->GetElement().SetAsLastSibling();
    return image;
}

Image& CharacterGrid::CreateNewHighlight() {
    Image& image = CreateBarImage("highlight", highlightSprite);
    AssignHighlighColor(image);
    return image;
}

void CharacterGrid::AssignHighlighColor(Image& bar) {
    Color colour = Color::White();
    Random& random = GetEngine().Rand();
    switch (highlightType) {
        case HighlightType::Random:
            colour = Color(random.Value(), random.Value(), random.Value());
            break;
        case HighlightType::Range:
            colour = Color(static_cast<float>(random.Range(redMin, redMax + 1)) / 255.0f,
                           static_cast<float>(random.Range(greenMin, greenMax + 1)) / 255.0f,
                           static_cast<float>(random.Range(blueMin, blueMax + 1)) / 255.0f);
            break;
        case HighlightType::Custom:
            if (customColors.empty()) {
                Log::Error("[CharacterGrid] Custom Colors is empty.");
                break;
            }
            if (customColors_number < 0 ||
                customColors_number >= static_cast<int>(customColors.size()) - 1)
                customColors_number = 0;
            else
                ++customColors_number;
            colour = customColors[static_cast<size_t>(customColors_number)];
            break;
    }
    colour.a = highlightAlpha;
    bar.color = colour;
}

void CharacterGrid::HighlightWord(Position start, Position end, bool useSelectedColour) {
    CharacterGridItem* first = ItemAt(start.row, start.col);
    CharacterGridItem* last = ItemAt(end.row, end.col);
    if (!first || !last) return;
    Image& bar = CreateNewHighlight();
    highlights.push_back(WeakRef<Image>(&bar, bar.Life()));
    PositionHighlight(bar, *first, *last);
    if (useSelectedColour)
        if (const Image* selecting = selectingHighlight.Get()) bar.color = selecting->color;
}

void CharacterGrid::RestoreFoundWord(Position start, Position end) {
    CharacterGridItem* first = ItemAt(start.row, start.col);
    CharacterGridItem* last = ItemAt(end.row, end.col);
    if (!first || !last) return;
    HighlightWord(start, end, false);
    wordFound(*first, *last);
    ResetLetterColours();
}

void CharacterGrid::HighlightMissed(Position start, Position end) {
    CharacterGridItem* first = ItemAt(start.row, start.col);
    CharacterGridItem* last = ItemAt(end.row, end.col);
    if (!first || !last) return;
    Image& bar = CreateBarImage("missed_highlight", missedHighlightSprite);
    bar.fillCenter = false;  // an outline: the letters under it stay as on a bare cell
    bar.color = missedHighlightColor;
    highlights.push_back(WeakRef<Image>(&bar, bar.Life()));
    PlaceBar(bar, *first, *last);
}

Element* CharacterGrid::MarkCell(Position cell) {
    CharacterGridItem* item = ItemAt(cell.row, cell.col);
    if (!item) return nullptr;
    Element& overlay = gridOverlayContainer.Get() ? *gridOverlayContainer.Get() : GetElement();
    Element& element = overlay.CreateChild("hint_marker");
    element.SetAnchors({0, 1}, {0, 1});
    element.SetAnchoredPosition(item->GetElement().AnchoredPosition());
    element.SetSizeDelta({currentCellSize, currentCellSize});
    Image& ring = element.AddComponent<Image>();
    ring.sprite = hintMarkerSprite;
    ring.type = Image::Type::Sliced;
    ring.fillCenter = false;  // an outline: the letter inside stays as it is
    ring.color = hintMarkerColor;
    cellMarkers.push_back(element.Ref());
    return &element;
}

void CharacterGrid::wordFound(const CharacterGridItem& start, const CharacterGridItem& end) {
    ForEachCellOnLine(start, end, [](CharacterGridItem& cell) { cell.IsFound = true; });
}

void CharacterGrid::ResetLetterColours() {
    for (const auto& row : characterItems)
        for (const WeakRef<CharacterGridItem>& ref : row)
            if (CharacterGridItem* cell = ref.Get())
                if (Text* text = cell->characterText.Get())
                    text->color = cell->IsFound ? letterSelectColor : letterColor;
}

void CharacterGrid::wordChangeColor(const CharacterGridItem& start, const CharacterGridItem& end) {
    ResetLetterColours();
    ForEachCellOnLine(start, end, [this](CharacterGridItem& cell) {
        if (Text* text = cell.characterText.Get()) text->color = letterSelectColor;
    });
}

// The outline colour that reads best against a bar of `bar`'s colour, drawn at its alpha over the
// board's light cells: dark on light bars, white on dark ones (one of the two always reaches
// 4.5:1).
Color CharacterGrid::FloatingOutlineColour(Color bar) {
    const Color shown = Over(bar, Color::White());
    return ContrastRatio(shown, kOutlineDark) >= ContrastRatio(shown, kOutlineLight)
               ? kOutlineDark
               : kOutlineLight;
}

// The word rises and fades as before, over its outline, and stays inside the board: a word along
// the left or right edge is moved in so none of it is cut off, and one near the top rises only
// as far as the board's top edge.
void CharacterGrid::FloatFoundWord(const std::string& word, Color colour, Vector2 middle) {
    Element& overlay = gridOverlayContainer.Get() ? *gridOverlayContainer.Get() : GetElement();
    Element& outline = overlay.CreateChild("found_word_floating_outline");
    Text& floating = CreateFloatingText(word, colour, middle);
    Element& element = floating.GetElement();

    const Vector2 size = floating.PreferredSize() * currentScale;
    const Vector2 board = overlay.Size();
    const float half = size.x / 2, halfHeight = size.y / 2;
    Vector2 start = middle;
    start.x = board.x > size.x ? std::clamp(middle.x, half, board.x - half) : board.x / 2;
    start.y = std::clamp(middle.y, -board.y + halfHeight, -halfHeight);
    const float top = std::max(start.y, -halfHeight);
    const float end = std::min(start.y + kFloatRise, top);
    element.SetAnchoredPosition(start);

    outline.SetAnchors({0, 1}, {0, 1});
    outline.SetAnchoredPosition(start);
    outline.SetLocalScale({currentScale, currentScale, 1});
    outline.SetSizeDelta(size / (currentScale > 0 ? currentScale : 1));
    CanvasGroup& group = outline.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    const Color edge = FloatingOutlineColour(colour);
    for (int k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * 0.785398163f;
        Element& copy = outline.CreateChild("outline");
        copy.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        copy.SetAnchoredPosition(
            {kOutlineWidth * std::cos(angle), kOutlineWidth * std::sin(angle)});
        Text& t = copy.AddComponent<Text>();
        t.text = floating.text;
        t.font = floating.font;
        t.fontSize = floating.fontSize;
        t.fontStyle = floating.fontStyle;
        t.alignment = TextAnchor::MiddleCenter;
        t.color = edge;
        copy.AddComponent<ContentSizeFitter>();
    }

    // Reduced motion: the word fades where it was found instead of rising.
    if (!Tweens(GetEngine()).MotionReduced()) {
        Tween::PositionY(element, TweenStyle::Linear, start.y, end, kFloatMilliseconds, false,
                         LoopType::None)
            .SetUseRectTransform(true);
        Tween::PositionY(outline, TweenStyle::Linear, start.y, end, kFloatMilliseconds, false,
                         LoopType::None)
            .SetUseRectTransform(true);
    }
    Color faded = colour;
    faded.a = 0;
    Tween::Colour(floating, TweenStyle::Linear, colour, faded, kFloatMilliseconds, LoopType::None)
        .SetFinishCallback([](Element& done) { done.GetEngine().Destroy(done); });
    Tween::CanvasGroupAlpha(group, TweenStyle::Linear, 1, 0, kFloatMilliseconds)
        .SetFinishCallback([](Element& done) { done.GetEngine().Destroy(done); });
}

Text& CharacterGrid::CreateFloatingText(const std::string& text, Color colour, Vector2 position) {
    Element& overlay = gridOverlayContainer.Get() ? *gridOverlayContainer.Get() : GetElement();
    Element& element = overlay.CreateChild("found_word_floating_text");
    element.SetAnchors({0, 1}, {0, 1});
    element.SetAnchoredPosition(position);
    element.SetLocalScale({currentScale, currentScale, 1});
    Text& label = element.AddComponent<Text>();
    label.text = text;
    label.font = JapaneseLetters() ? letterFont_JPN : letterFont;
    label.fontSize = LetterFontSize();
    label.color = colour;
    label.alignment = TextAnchor::MiddleCenter;
    element.AddComponent<ContentSizeFitter>();
    return label;
}

void CharacterGrid::OnPointerUp(const PointerEventData&) {
    if (keySelection) return;  // a release of a pointer that never started this selection
    EndSelection();
}

void CharacterGrid::EndSelection() {
    CharacterGridItem* start = startCharacter.Get();
    CharacterGridItem* end = lastEndCharacter.Get();
    if (start && end && BoardIsActive()) {
        const Position first(start->Row, start->Col);
        const Position last(end->Row, end->Col);
        const Vector2 a = start->GetElement().AnchoredPosition();
        const Vector2 b = end->GetElement().AnchoredPosition();
        const std::optional<std::string> word =
            WordSearchController::TryInstance()->OnWordSelected(first, last);
        // The controller's listeners may have cleared the board meanwhile: mark only live cells.
        if (word && !word->empty() && ItemAt(first.row, first.col) == start &&
            ItemAt(last.row, last.col) == end) {
            wordFound(*start, *end);
            HighlightWord(first, last, true);
            const Color colour =
                selectingHighlight.Get() ? selectingHighlight.Get()->color : Color::White();
            const Vector2 middle = b + (a - b) / 2;
            FloatFoundWord(*word, colour, middle);
        }
    }
    CancelSelection();
}

void CharacterGrid::CancelSelection() {
    ResetLetterColours();
    startCharacter = {};
    isSelecting = false;
    keySelection = false;
    if (Image* selecting = selectingHighlight.Get()) selecting->GetElement().SetActive(false);
}

}  // namespace lexora
