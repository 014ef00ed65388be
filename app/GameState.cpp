/*
 * Builds the `game` section of the automation state as one JSON object, read afresh from the live
 * screens, controller, board, word list, grid and preferences at each request. Any of these may be
 * absent, at the start or on a menu for instance, so each is checked and an empty, zero or null
 * value stands in. The top-level keys are therefore the same in every report, and a reader need
 * not test for them.
 */
#include "GameState.h"

#include <algorithm>
#include <cmath>

#include "board/Utf16.h"
#include "game/ClassicHints.h"
#include "game/HiddenWords.h"
#include "game/WordList.h"
#include "game/WordSearchController.h"
#include "grid/CharacterGrid.h"
#include "grid/CharacterGridItem.h"
#include "platform/engine/automation/AutomationSession.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "screens/UIScreenController.h"

namespace lexora {
namespace {

// Text that cannot be converted is reported as an empty string, so one bad word does not stop the
// report.
std::string U8(const std::u16string& s) {
    return Utf16::ToUtf8(s).value_or("");
}

// Two decimals keep the report short: 12.346 becomes 1234.6, rounds to 1235 and comes out as
// 12.35.
float Round2(float v) {
    return std::round(v * 100) / 100;
}

// The element's box in canvas coordinates, [x, y, width, height], as `state` reports every rect.
nlohmann::json CanvasRect(const AutomationSession& session, const Element& e) {
    // All four corners are transformed because a turned or mirrored element can have any of them
    // outermost; the result is the upright box around them. The limits start inside out, so the
    // first corner replaces them all. Corners at x 30 and 10 give x 10 and width 20.
    const Rect r = e.GetRect();
    const Affine2 m = e.LocalToWorld();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.xMax(), r.y}, Vector2{r.x, r.yMax()},
                           Vector2{r.xMax(), r.yMax()}}) {
        const Vector2 c = session.WorldToCanvas(m.Apply(corner));
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {Round2(x0), Round2(y0), Round2(x1 - x0), Round2(y1 - y0)};
}

nlohmann::json NameOrNull(const std::string* name) {
    return name ? nlohmann::json(*name) : nlohmann::json(nullptr);
}

}  // namespace

void GameState::AddTo(AutomationSession& session, Engine& engine) {
    // The section is built whenever the session asks for it, through these references, so the
    // engine has to stay alive as long as the session can report.
    session.AddStateSection("game", [&session, &engine] { return Build(session, engine); });
}

nlohmann::json GameState::Build(const AutomationSession& session, Engine& engine) {
    using nlohmann::json;
    json j;
    UIScreenController* screens = UIScreenController::TryInstance();
    j["screen"] = screens ? screens->CurrentScreenId() : std::string();
    j["popups"] = screens ? json(screens->OpenPopups()) : json::array();

    WordSearchController* c = WordSearchController::TryInstance();
    // Each of these may be null even with a controller, when nothing of that kind is active.
    const ModeInfo* mode = c ? c->ActiveMode() : nullptr;
    const DifficultyInfo* difficulty = c ? c->ActiveDifficulty() : nullptr;
    const CategoryInfo* category = c ? c->ActiveCategory() : nullptr;
    j["mode"] = NameOrNull(mode ? &mode->modeName : nullptr);
    j["difficulty"] = NameOrNull(difficulty ? &difficulty->difficultyName : nullptr);
    // The Tutorial plays without a category of its own.
    j["category"] = NameOrNull(
        category && !category->categoryName_ENG.empty() ? &category->categoryName_ENG : nullptr);
    j["boardState"] = std::string(NameOf(c ? c->ActiveBoardState() : BoardState::None));
    j["language"] = c ? c->Language() : 0;
    j["challengeLevel"] = c ? c->Challenge_Level() : 0;
    j["quizLevel"] = c ? c->Quiz_Level() : 0;
    j["hints"] = c ? c->Quiz_Hint_Count() : 0;
    j["hintRefillUsed"] = c ? c->Quiz_Hint_AD_Flag() : false;
    j["paused"] = c ? c->IsPause() : false;
    j["timeLeft"] = c ? c->TimeLeft() : 0.0f;

    json rows = json::array(), used = json::array(), questions = json::array(),
         placements = json::array(), found = json::array();
    if (const Board* board = c ? c->ActiveBoard() : nullptr) {
        for (const auto& row : board->boardCharacters) rows.push_back(U8(row));
        for (const auto& w : board->usedWords) used.push_back(U8(w));
        for (const auto& q : board->usedQuestions) questions.push_back(U8(q));
        for (const WordPlacement& p : board->wordPlacements) {
            // The number of steps from the first letter to the last. A five-letter word starting
            // at row 2, column 7 with directions 1 down and -1 across has n = 4 and ends at row 6,
            // column 3.
            const int n = static_cast<int>(p.word.size()) - 1;
            placements.push_back({{"word", U8(p.word)},
                                  {"first", {p.startingPosition.row, p.startingPosition.col}},
                                  {"last",
                                   {p.startingPosition.row + n * p.verticalDirection,
                                    p.startingPosition.col + n * p.horizontalDirection}}});
        }
    }
    if (c)
        for (const std::string& w : c->FoundWords()) found.push_back(w);
    j["rows"] = rows;
    j["usedWords"] = used;
    j["usedQuestions"] = questions;
    j["placements"] = placements;
    j["found"] = found;

    // What an ended board kept hidden: every word not found once time ran out (none on a board
    // that is cleared or still in play).
    json missed = json::array();
    // The board state is tested first, because during play this list would give away the answers.
    if (c && c->ActiveBoard() && c->ActiveBoardState() == BoardState::TimesUp)
        for (const HiddenWord& w : UnfoundWords(*c->ActiveBoard(), c->FoundWords())) {
            json m = {{"word", w.word},
                      {"first", {w.first.row, w.first.col}},
                      {"last", {w.last.row, w.last.col}}};
            // The one key that may be missing from an entry: it appears only for a word that has a
            // question.
            if (!w.question.empty()) m["question"] = w.question;
            missed.push_back(m);
        }
    j["missed"] = missed;
    // The Classic hint button's state lives beside the word list it marks.
    const WordList* panel = c ? c->wordList.Get() : nullptr;
    // The hints component is looked up on the word list's own element. Null in the report means
    // there is no hint count at all, while 0 is a real count.
    const ClassicHints* hints = panel ? panel->GetElement().GetComponent<ClassicHints>() : nullptr;
    const std::optional<int> hintsLeft = hints ? hints->HintsLeft() : std::nullopt;
    j["classicHints"] = hintsLeft ? json(*hintsLeft) : json(nullptr);
    json hinted = json::array();
    // A value in hintsLeft also proves that `hints` is not null, so it can be used without another
    // check.
    if (hintsLeft)
        for (const Position& p : hints->Hinted()) hinted.push_back({p.row, p.col});
    j["hinted"] = hinted;

    const WordList* list = c ? c->wordList.Get() : nullptr;
    j["sequentialWord"] = list ? list->currentSequentialWord : std::string();

    json cells = json::array();
    if (const CharacterGrid* grid = c ? c->characterGrid.Get() : nullptr) {
        for (const auto& row : grid->characterItems) {
            json r = json::array();
            // An empty place is reported as null rather than skipped, so cells[row][col] keeps
            // matching the grid's own indexes.
            for (const auto& item : row)
                r.push_back(item ? CanvasRect(session, item->GetElement()) : json(nullptr));
            cells.push_back(r);
        }
    }
    j["cells"] = cells;

    // The board by keys: where the cursor is, and the selection being made (by keys or a drag).
    j["cursor"] = nullptr;
    // Both keys are set to null first, so they are present even without a grid, a cursor or a
    // selection.
    j["selection"] = nullptr;
    if (CharacterGrid* grid = c ? c->characterGrid.Get() : nullptr) {
        if (const auto at = grid->KeyCursor()) j["cursor"] = {at->row, at->col};
        if (const auto sel = grid->CurrentSelection())
            j["selection"] = {{"first", {sel->first.row, sel->first.col}},
                              {"last", {sel->second.row, sel->second.col}}};
    }

    // Starts as an object, so an engine without a preference store reports {} and not null.
    json prefs = json::object();
    if (const PreferenceStore* store = engine.Prefs())
        for (const auto& [key, value] : store->Values()) prefs[key] = value;
    j["prefs"] = prefs;
    return j;
}

}  // namespace lexora
