// WordSearchController: the daily board, the stopwatch and putting a saved board back in play.
//
//   DailyMode, DailyCategory, StartDaily  one board a day, the same for everybody
//   ResumeRecordOfBoard                   the board in play, as the progress file keeps it
//   ResumeBoard                           the saved board back on screen, exactly
#include <algorithm>

#include "board/Utf16.h"
#include "game/DailyBoard.h"
#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Log.h"

namespace lexora {

// One shared instance, built on the first call. CreateBoard and ResumeBoard recognise a daily
// board by comparing mode names with it, and its sort type makes SortUsedWords list the words
// alphabetically.
const ModeInfo& WordSearchController::DailyMode() {
    static const ModeInfo mode{"Daily", SortType::Alphabetical, false, false};
    return mode;
}

// An empty list gives nullopt, so CategoryOfTheDay is not asked to choose among zero categories.
// StartDaily uses the result directly as an index into categoryInfos.
std::optional<size_t> WordSearchController::DailyCategory(const CalendarDate& day) const {
    if (categoryInfos.empty()) return std::nullopt;
    return DailyBoard::CategoryOfTheDay(day, categoryInfos.size());
}

void WordSearchController::StartDaily(const CalendarDate& day) {
    const std::optional<size_t> category = DailyCategory(day);
    if (!category || difficultyInfos.size() < 2) {
        Log::Error("[WordSearchController] Cannot start the daily board without categories.");
        return;
    }
    // The date must be in place before StartCategory runs: CreateBoard takes its daily branch when
    // a date is present, and would otherwise choose random words from the category.
    dailyDate = day;
    selectedMode = DailyMode();
    selectedDifficulty = difficultyInfos[1];
    selectedCategory = categoryInfos[*category];
    StartCategory(*selectedCategory);
}

std::optional<ResumeRecord> WordSearchController::ResumeRecordOfBoard() const {
    // activeBoard is empty from StartCategory until the generator delivers, so a board still being
    // made gives no record.
    if (!activeMode || !activeDifficulty || !activeCategory || !activeBoard) return std::nullopt;
    const bool daily = IsDailyMode();
    if (!daily && activeMode->modeName != ModeName::Classic) return std::nullopt;
    ResumeRecord r;
    r.mode = activeMode->modeName;
    r.difficulty = activeDifficulty->difficultyName;
    // ResumeBoard looks the category up by this English name, whatever language is set.
    r.category = activeCategory->categoryName_ENG;
    r.language = language;
    if (daily) r.date = dailyDate;
    r.board = *activeBoard;
    r.board.usedQuestions.clear();
    // foundOrder keeps the words in the order they were found, and ResumeBoard replays them in
    // that order.
    r.found = foundOrder;
    r.seconds = playSeconds;
    return r;
}

bool WordSearchController::ResumeBoard(const ResumeRecord& record) {
    const bool daily = record.mode == DailyMode().modeName;
    // Every refusal in this method comes before the first assignment to the controller, so
    // returning false leaves the board in play as it was.
    if ((!daily && record.mode != ModeName::Classic) || modeInfos.empty() ||
        (daily && !record.date))
        return false;
    auto difficulty = std::find_if(
        difficultyInfos.begin(), difficultyInfos.end(),
        [&](const DifficultyInfo& d) { return d.difficultyName == record.difficulty; });
    auto category =
        std::find_if(categoryInfos.begin(), categoryInfos.end(),
                     [&](const CategoryInfo& c) { return c.categoryName_ENG == record.category; });
    if (difficulty == difficultyInfos.end() || category == categoryInfos.end()) {
        Log::Warning("[WordSearchController] The saved board's difficulty or category is gone.");
        return false;
    }
    selectedMode = daily ? DailyMode() : modeInfos[0];
    selectedDifficulty = *difficulty;
    selectedCategory = *category;
    if (daily) dailyDate = record.date;

    ++boardRequest;  // a board still being made for an earlier start must not land over this one
    foundWords.clear();
    foundOrder.clear();
    ViewsClear();
    activeSeqIndex = 0;
    activeMode = selectedMode;
    activeDifficulty = selectedDifficulty;
    activeCategory = selectedCategory;
    activeBoard = record.board;
    playSeconds = record.seconds;
    ViewsSetup(*activeBoard);
    for (const std::string& word : record.found) {
        const auto hidden = Utf16::FromUtf8(word);
        auto placed =
            std::find_if(activeBoard->wordPlacements.begin(), activeBoard->wordPlacements.end(),
                         [&](const WordPlacement& p) { return hidden && p.word == *hidden; });
        // A saved word with no placement on this board is skipped, so the found count covers just
        // the words marked on screen.
        if (placed == activeBoard->wordPlacements.end()) continue;
        // The end cell lies n steps from the start: a five-letter word at row 2, column 3 with
        // vertical direction 1 and horizontal direction 0 has n = 4 and ends at row 6, column 3.
        const int n = static_cast<int>(placed->word.size()) - 1;
        const Position first = placed->startingPosition;
        const Position last(first.row + n * placed->verticalDirection,
                            first.col + n * placed->horizontalDirection);
        // The word is recorded here and not through SetWordFound, which would raise onWordFound
        // again and could complete the board during the replay.
        foundWords.insert(word);
        foundOrder.push_back(word);
        ViewsRestoreFound(word, first, last);
    }
    SetBoardState(BoardState::BoardActive);
    ViewsWordCount(static_cast<int>(foundWords.size()),
                   static_cast<int>(activeBoard->usedWords.size()));
    return true;
}

}  // namespace lexora
