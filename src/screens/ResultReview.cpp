/*
 * Adds review details to the result popups by following the board's state. When a board becomes
 * active it notes the best Classic time so far; when the board ends it writes the missed words for
 * Challenge and Quiz, or the time and best time for Classic. `bestBefore` links the two moments
 * and has to be read at the start, because by completion the keeper's record may already include
 * the new time.
 */
#include "screens/ResultReview.h"

#include <algorithm>

#include "content/Language.h"
#include "content/ProgressText.h"
#include "content/ReviewText.h"
#include "game/GameNumbers.h"
#include "game/HiddenWords.h"
#include "game/WordSearchController.h"
#include "grid/CharacterGrid.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/ui/Text.h"
#include "services/ProgressKeeper.h"

namespace lexora {
namespace {

Language LanguageOf(int index) {
    return LanguageFromIndex(index).value_or(Language::English);
}

// No active mode counts as no match, so callers need no null check of their own.
bool IsMode(const WordSearchController& game, std::string_view name) {
    return game.ActiveMode() && game.ActiveMode()->modeName == name;
}

}  // namespace

void ResultReview::Start() {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game) return;
    boardStateChanged = game->OnBoardStateChanged().Subscribe([this] { OnBoardState(); });
}

void ResultReview::OnBoardState() {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game) return;
    switch (game->ActiveBoardState()) {
        case BoardState::BoardActive:
            // Cleared for each new board, so one in another mode, or at a difficulty without a
            // record, does not inherit the previous board's best.
            bestBefore.reset();
            if (IsMode(*game, ModeName::Classic) && game->ActiveDifficulty())
                if (const ProgressKeeper* keeper = ProgressKeeper::TryInstance()) {
                    const auto& times = keeper->Progress().times;
                    const auto it = times.find(game->ActiveDifficulty()->difficultyName);
                    if (it != times.end()) bestBefore = it->second.bestSeconds;
                }
            break;
        case BoardState::TimesUp:
            if (IsMode(*game, ModeName::Challenge)) ShowMissed(*game, false);
            if (IsMode(*game, ModeName::Quiz)) ShowMissed(*game, true);
            break;
        case BoardState::Completed:
            // The Classic result popup closes other boards too: what it adds is Classic's alone.
            if (Element* button = sameAgainButton.Get())
                button->SetActive(IsMode(*game, ModeName::Classic));
            if (IsMode(*game, ModeName::Classic)) {
                ShowClassicClear(*game);
            } else {
                // Emptied so that the texts of an earlier Classic clear do not remain in the
                // shared popup.
                SetLabel(classicTime, "", game->Language());
                SetLabel(classicBest, "", game->Language());
            }
            break;
        default:
            break;
    }
}

void ResultReview::ShowMissed(WordSearchController& game, bool quiz) {
    const Board* board = game.ActiveBoard();
    if (!board) return;
    // The same list feeds the marks on the grid and the text. Without a grid the text is still
    // written.
    const std::vector<HiddenWord> missed = UnfoundWords(*board, game.FoundWords());
    if (CharacterGrid* grid = game.characterGrid.Get())
        for (const HiddenWord& w : missed) grid->HighlightMissed(w.first, w.last);

    // Challenge gives one word per line. Quiz gives the question, then "→ " and the answer, with a
    // blank line between entries. A Quiz word without a question is listed like a Challenge word.
    std::string list;
    for (const HiddenWord& w : missed) {
        if (!list.empty()) list += quiz ? "\n\n" : "\n";
        if (quiz && !w.question.empty()) {
            list += w.question + "\n→ " + w.word;
        } else {
            // As the word list wrote it: Latin letters in capitals.
            std::string word = w.word;
            // Only the bytes a to z change, so "cat" becomes "CAT". In UTF-8 the bytes of Korean
            // and Japanese letters lie outside that range and pass through untouched.
            std::transform(word.begin(), word.end(), word.begin(), [](char c) {
                return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            });
            list += word;
        }
    }
    const int language = game.Language();
    const std::string title(ReviewText(ReviewTextId::MissedTitle, LanguageOf(language)));
    // Written even when no word was missed; the list below is then empty.
    SetLabel(quiz ? quizMissedTitle : challengeMissedTitle, title, language);
    const WeakRef<Text>& listLabel = quiz ? quizMissedList : challengeMissedList;
    SetLabel(listLabel, list, language);
    // A list scrolled down on the last result starts from its top again.
    if (Text* t = listLabel.Get()) t->GetElement().SetAnchoredPosition({0, 0});
}

void ResultReview::ShowClassicClear(const WordSearchController& game) {
    const int language = game.Language();
    const Language lang = LanguageOf(language);
    const double seconds = game.PlaySeconds();
    SetLabel(classicTime,
             FormatText(ReviewText(ReviewTextId::TimeTaken, lang), FormatDuration(seconds)),
             language);
    // With an earlier best of 60 s, a clear in 55 s shows the new-best text, while 60 or 72 s
    // shows the old best of 60. The first clear of a difficulty has nothing to compare with and
    // leaves the line empty.
    std::string best;
    if (bestBefore && seconds < *bestBefore)
        best = ReviewText(ReviewTextId::NewBest, lang);
    else if (bestBefore)
        best = FormatText(ReviewText(ReviewTextId::BestTime, lang), FormatDuration(*bestBefore));
    SetLabel(classicBest, best, language);
    SetLabel(sameAgainLabel, std::string(ReviewText(ReviewTextId::SameAgain, lang)), language);
}

void ResultReview::SetLabel(const WeakRef<Text>& label, const std::string& text,
                            int language) const {
    Text* t = label.Get();
    if (!t) return;
    // Chosen on every write, so a label follows a language change the next time it is filled.
    // Index 2 takes the Japanese font.
    t->font = language == 2 ? font_JPN : font;
    t->SetText(text);
}

void ResultReview::Fields(Archive& ar) {
    Field(ar, "classicTime", classicTime);
    Field(ar, "classicBest", classicBest);
    Field(ar, "sameAgainButton", sameAgainButton);
    Field(ar, "sameAgainLabel", sameAgainLabel);
    Field(ar, "challengeMissedTitle", challengeMissedTitle);
    Field(ar, "challengeMissedList", challengeMissedList);
    Field(ar, "quizMissedTitle", quizMissedTitle);
    Field(ar, "quizMissedList", quizMissedList);
    Field(ar, "font", font);
    Field(ar, "font_JPN", font_JPN);
}

}  // namespace lexora
