/*
 * Keeps the hint count and the lit cells of the board in play, and mirrors them on the button.
 * Board state changes reach OnBoardState, which refills the hints when a board is being made or
 * gone; a press goes through OnClick_ClassicHint, which picks a word, marks its cell and colours
 * its list entry. Both end in Show, which redraws the button from the current state, so code that
 * changes the count must call it too.
 */
#include "game/ClassicHints.h"

#include <algorithm>
#include <string>

#include "game/GameNumbers.h"
#include "game/HiddenWords.h"
#include "game/WordList.h"
#include "game/WordListItem.h"
#include "game/WordSearchController.h"
#include "grid/CharacterGrid.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace lexora {

std::optional<int> ClassicHints::HintsLeft() const {
    const WordSearchController* game = WordSearchController::TryInstance();
    if (!game || !ClassicBoardInPlay(*game)) return std::nullopt;
    return left;
}

// Completed counts as in play, so the button stays visible on a solved board; the press handler
// tests for BoardActive itself and ignores clicks there.
bool ClassicHints::ClassicBoardInPlay(const WordSearchController& game) const {
    const ModeInfo* mode = game.ActiveMode();
    const BoardState s = game.ActiveBoardState();
    return mode && mode->modeName == ModeName::Classic && game.ActiveBoard() &&
           (s == BoardState::BoardActive || s == BoardState::Completed);
}

void ClassicHints::Start() {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game) return;
    boardStateChanged = game->OnBoardStateChanged().Subscribe([this] { OnBoardState(); });
    // The subscription reports only later changes, so the state already reached is applied once by
    // hand.
    OnBoardState();
}

void ClassicHints::OnBoardState() {
    const WordSearchController* game = WordSearchController::TryInstance();
    // Every new board, whatever its mode, starts with a full set and nothing lit.
    if (!game || game->ActiveBoardState() == BoardState::Generating ||
        game->ActiveBoardState() == BoardState::None) {
        left = kHintsPerBoard;
        hinted.clear();
    }
    Show();
}

void ClassicHints::Show() {
    const WordSearchController* game = WordSearchController::TryInstance();
    const bool classic = game && ClassicBoardInPlay(*game);
    // The button is the element that carries the face image; without a face there is nothing to
    // hide or disable.
    Element* button = face.Get() ? &face.Get()->GetElement() : nullptr;
    if (button) button->SetActive(classic);
    if (Text* text = counter.Get()) text->SetText(std::to_string(left));
    if (Image* image = face.Get()) image->color = left > 0 ? faceColor : spentFaceColor;
    if (button)
        if (Button* b = button->GetComponent<Button>()) b->interactable = left > 0;
}

void ClassicHints::OnClick_ClassicHint() {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game || !ClassicBoardInPlay(*game) || left <= 0 ||
        game->ActiveBoardState() != BoardState::BoardActive)
        return;
    const std::vector<HiddenWord> unfound = UnfoundWords(*game->ActiveBoard(), game->FoundWords());
    if (unfound.empty()) return;
    // The first word in the list's order whose letter is not lit yet; when all are, the first
    // one pulses again and no hint is spent on it.
    auto next = std::find_if(unfound.begin(), unfound.end(), [this](const HiddenWord& w) {
        // Hints are remembered by cell, not by word: two words starting on the same cell share one
        // hint, and once it is lit both are passed over.
        return std::find(hinted.begin(), hinted.end(), w.first) == hinted.end();
    });
    const bool fresh = next != unfound.end();
    const HiddenWord& word = fresh ? *next : unfound.front();
    // With two unfound words and three hints, the third press finds both cells lit, so it repeats
    // the first word and the count stays at 1.
    if (fresh) {
        --left;
        hinted.push_back(word.first);
    }
    if (CharacterGrid* grid = game->characterGrid.Get())
        if (Element* marker = grid->MarkCell(word.first)) Pulse(*marker);
    if (WordList* list = game->wordList.Get()) {
        std::string key = word.word;
        // The list is asked for the word without its spaces, so "ice cream" is looked up as
        // "icecream".
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
        if (WordListItem* item = list->ItemFor(key))
            if (Text* text = item->wordText.Get()) text->color = hintedWordColor;
    }
    Show();
}

void ClassicHints::Pulse(Element& marker) {
    TweenRunner& tweens = Tweens(GetEngine());
    Sequence& beats = tweens.CreateSequence(marker);
    const float half = kBeatSeconds / 2;
    // With 2 seconds and half-second beats, t runs 0, 0.5, 1, 1.5: four beats, each growing for
    // 0.25 s and shrinking for 0.25 s. The small slack keeps the last beat if adding floats
    // overshoots slightly.
    for (float t = 0; t + kBeatSeconds <= kPulseSeconds + 1e-3f; t += kBeatSeconds) {
        beats.Append(tweens.Scale(marker, 1.25f, half));
        beats.Append(tweens.Scale(marker, 1.0f, half));
    }
    // The ring may be destroyed before the sequence ends, so the callback holds a weak reference
    // and does nothing if it is gone. Being appended last, it removes the ring only after the
    // final beat.
    WeakRef<Element> ring = marker.Ref();
    beats.AppendCallback([ring] {
        if (Element* e = ring.Get()) e->GetEngine().Destroy(*e);
    });
}

// Only the authored references and colours are listed; the hints left and the lit cells belong to
// the running board and are not.
void ClassicHints::Fields(Archive& ar) {
    Field(ar, "counter", counter);
    Field(ar, "face", face);
    Field(ar, "faceColor", faceColor);
    Field(ar, "spentFaceColor", spentFaceColor);
    Field(ar, "hintedWordColor", hintedWordColor);
}

void ClassicHints::Handlers(HandlerList& handlers) {
    handlers.Add("OnClick_ClassicHint", std::function<void()>([this] { OnClick_ClassicHint(); }));
}

}  // namespace lexora
