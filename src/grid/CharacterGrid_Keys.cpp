// The board by keys. While the board has keyboard focus the arrows move a cell cursor; Space or
// Enter anchors the first letter, the arrows (Home / End / PageUp / PageDown, or two arrows held,
// for the diagonals) stretch the selection along one of the eight directions with the bar a drag
// draws, and Enter again asks the controller through the same path as a release. Escape ends a
// selection first, and only then is the back key; H and P tap the hint and pause buttons.
#include <algorithm>
#include <cstdlib>

#include "grid/CharacterGrid.h"
#include "grid/CharacterGridItem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/KeyboardInput.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/KeyboardFocus.h"

namespace lexora {
namespace {

// The way an arrow, a pair of arrows held together, or a diagonal key points.
struct Step {
    int dr = 0, dc = 0;
};

Step StepOf(const KeyEvent& e, const KeyboardInput& keys) {
    switch (e.key) {
        case Key::Home:
            return {-1, -1};
        case Key::PageUp:
            return {-1, 1};
        case Key::End:
            return {1, -1};
        case Key::PageDown:
            return {1, 1};
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right: {
            // The key pressed, and a key of the other axis still held, make a diagonal.
            Step s;
            auto held = [&](Key k) { return e.key == k || keys.IsDown(k); };
            const bool vertical = e.key == Key::Up || e.key == Key::Down;
            if (vertical)
                s.dr = e.key == Key::Up ? -1 : 1;
            else
                s.dc = e.key == Key::Left ? -1 : 1;
            if (vertical) {
                if (held(Key::Left) != held(Key::Right)) s.dc = held(Key::Left) ? -1 : 1;
            } else if (held(Key::Up) != held(Key::Down)) {
                s.dr = held(Key::Up) ? -1 : 1;
            }
            return s;
        }
        default:
            return {};
    }
}

// The tappable button bound to `handler`, or null.
Button* TappableButton(KeyboardFocus& focus, std::string_view handler) {
    for (Component* c : focus.Stops())
        if (auto* b = dynamic_cast<Button*>(c))
            for (const ButtonBinding& binding : b->onClickBindings)
                if (binding.handler == handler) return b;
    return nullptr;
}

}  // namespace

void CharacterGrid::OnEnable() {
    KeyboardFocus* focus = KeyboardFocus::Of(GetEngine());
    if (!focus) return;  // a scene without keyboard focus (tests, tools) plays by pointer only
    // The board is the first stop of the game screen: the keys play at once.
    focusStop = focus->AddStop(
        *this, [this](const KeyEvent& e) { return OnBoardKey(e); }, true);
    screenKeys = GetEngine().Keys().AddHandler(
        KeyboardInput::kGamePriority, [this](const KeyEvent& e) { return OnScreenKey(e); });
}

void CharacterGrid::OnDisable() {
    focusStop.Reset();
    screenKeys.Reset();
    if (keySelection) CancelSelection();
    if (Element* c = cursorElement.Get()) c->SetActive(false);
}

bool CharacterGrid::HasKeyFocus() {
    KeyboardFocus* focus = KeyboardFocus::Of(GetEngine());
    return focus && focus->Focused() == this;
}

std::optional<Position> CharacterGrid::KeyCursor() {
    if (characterItems.empty() || !HasKeyFocus()) return std::nullopt;
    return cursor;
}

std::optional<std::pair<Position, Position>> CharacterGrid::CurrentSelection() const {
    const CharacterGridItem* start = startCharacter.Get();
    const CharacterGridItem* end = lastEndCharacter.Get();
    if (!isSelecting || !start || !end) return std::nullopt;
    return std::make_pair(Position(start->Row, start->Col), Position(end->Row, end->Col));
}

bool CharacterGrid::StepKeys(int dr, int dc) {
    if (dr == 0 && dc == 0) return false;
    if (!keySelection) {
        const int row = cursor.row + dr, col = cursor.col + dc;
        if (!ItemAt(row, col)) return false;
        cursor = Position(row, col);
        return true;
    }
    CharacterGridItem* start = startCharacter.Get();
    if (!start) return false;
    // The same way again goes one further, the way back one shorter, a new way turns the line
    // round its first letter keeping its length.
    int length = keyLength;
    if (length == 0) {
        keyDirRow = dr, keyDirCol = dc, length = 1;
    } else if (dr == keyDirRow && dc == keyDirCol) {
        ++length;
    } else if (dr == -keyDirRow && dc == -keyDirCol) {
        --length;
    } else {
        keyDirRow = dr, keyDirCol = dc;
    }
    // The board's edge ends the line.
    while (length > 0 && !ItemAt(start->Row + length * keyDirRow, start->Col + length * keyDirCol))
        --length;
    keyLength = length;
    CharacterGridItem* end =
        ItemAt(start->Row + keyLength * keyDirRow, start->Col + keyLength * keyDirCol);
    if (!end) end = start;
    SetSelectionEnd(*end);
    cursor = Position(end->Row, end->Col);
    return true;
}

bool CharacterGrid::OnBoardKey(const KeyEvent& e) {
    if (characterItems.empty()) return false;
    const bool pointerSelecting = isSelecting && !keySelection;
    if (pointerSelecting) return false;  // a drag in progress owns the board
    if (!e.down) return false;
    switch (e.key) {
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right:
        case Key::Home:
        case Key::End:
        case Key::PageUp:
        case Key::PageDown: {
            const Step s = StepOf(e, GetEngine().Keys());
            if (keySelection && !BoardIsActive()) return true;
            StepKeys(s.dr, s.dc);
            return true;
        }
        case Key::Space:
        case Key::Return: {
            if (e.repeat) return true;
            if (keySelection) {
                EndSelection();
                return true;
            }
            if (!BoardIsActive()) return true;
            if (CharacterGridItem* cell = ItemAt(cursor.row, cursor.col)) {
                if (BeginSelection(*cell)) {
                    keySelection = true;
                    keyDirRow = keyDirCol = keyLength = 0;
                }
            }
            return true;
        }
        default:
            return false;
    }
}

bool CharacterGrid::OnScreenKey(const KeyEvent& e) {
    if (!e.down || e.repeat) return false;
    if (e.key == Key::Escape && keySelection) {
        CancelSelection();
        return true;
    }
    if (e.key != Key::H && e.key != Key::P) return false;
    if (e.mods.ctrl || e.mods.alt) return false;
    KeyboardFocus* focus = KeyboardFocus::Of(GetEngine());
    if (!focus) return false;
    // Only while the board is on show and nothing lies over it.
    const std::vector<Component*> stops = focus->Stops();
    if (std::find(stops.begin(), stops.end(), this) == stops.end()) return false;
    if (Button* b = TappableButton(*focus, e.key == Key::H ? "BtnHint" : "OnClick_Pause")) {
        b->Click();
        return true;
    }
    return false;
}

void CharacterGrid::PlaceCursor() {
    Element* container = gridContainer.Get();
    const bool show =
        container && !characterItems.empty() && GetEngine().Keys().KeyboardInUse() && HasKeyFocus();
    Element* ring = cursorElement.Get();
    if (!show) {
        if (ring && ring->ActiveSelf()) ring->SetActive(false);
        return;
    }
    if (!ring) {
        Element& e = GetElement().CreateChild("key_cursor");
        e.SetAnchors({0, 1}, {0, 1});
        Image& image = e.AddComponent<Image>();
        image.sprite = "focus_ring";
        image.type = Image::Type::Sliced;
        image.fillCenter = false;
        cursorElement = e.Ref();
        ring = &e;
    }
    if (ring->GetSiblingIndex() + 1 != GetElement().ChildCount()) ring->SetAsLastSibling();
    if (!ItemAt(cursor.row, cursor.col)) cursor = Position(0, 0);
    const CharacterGridItem* cell = ItemAt(cursor.row, cursor.col);
    if (!cell) return;
    // The grid's frame and the container's share their top-left corner.
    const float size = currentCellSize + 6;
    ring->SetAnchoredPosition(cell->GetElement().AnchoredPosition());
    ring->SetSizeDelta({size, size});
    if (Image* image = ring->GetComponent<Image>())
        if (KeyboardFocus* focus = KeyboardFocus::Of(GetEngine())) image->color = focus->ringColor;
    if (!ring->ActiveSelf()) ring->SetActive(true);
}

void CharacterGrid::Update(float) {
    if (keySelection && !isSelecting) keySelection = false;
    // A board that ended (time up, a new board) ends a selection made by keys, as a release would.
    if (keySelection && !BoardIsActive()) CancelSelection();
    PlaceCursor();
}

}  // namespace lexora
