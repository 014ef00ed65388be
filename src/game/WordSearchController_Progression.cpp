// WordSearchController: Challenge and Quiz runs, the count of games started, the review prompt
// and the Tutorial.
//
//   Challenge_New_Game / _Next_Game   levels on the Challenge table, a random category each
//   Quiz_New_Game / _Next_Game        levels on the Quiz table, 3 hints per run
//   GamePlayCounter, GamePlayOpenReview
//   StartTutorial
#include <algorithm>
#include <limits>

#include "game/GameNumbers.h"
#include "game/GameViews.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// Past the last row a run keeps going on the last row's settings: the level number (and the
// record) keeps counting, the board stops growing.
const DifficultyInfo& LevelRow(const std::vector<DifficultyInfo>& table, int level) {
    const int last = static_cast<int>(table.size()) - 1;
    return table[std::clamp(level, 0, last)];
}

}  // namespace

void WordSearchController::Challenge_New_Game() {
    GamePlayCounter();
    challengeLevel = 0;
    isPause = true;  // held until the game screen's ready countdown ends
    Challenge_Next_Game_Start();
}

void WordSearchController::Challenge_Next_Game() {
    isPause = true;
    ++challengeLevel;
    Challenge_Next_Game_Start();
}

void WordSearchController::Challenge_Next_Game_Start() {
    if (modeInfos.size() < 2 || DifficultyInfos_Challenge.empty() || categoryInfos.empty()) {
        Log::Error(
            "[WordSearchController] Cannot start a Challenge level without modes, levels and "
            "categories.");
        return;
    }
    selectedMode = modeInfos[1];
    selectedDifficulty = LevelRow(DifficultyInfos_Challenge, challengeLevel);
    selectedCategory = DrawChallengeCategory(*selectedDifficulty);
    StartCategory(*selectedCategory);
}

// A level draws among the categories with at least one word that fits its board: a list of long
// names only (full names of people on a 7 x 7 board) would leave a timed level with nothing to
// find, lost before it starts. Should none fit, among all.
const CategoryInfo& WordSearchController::DrawChallengeCategory(const DifficultyInfo& level) {
    std::vector<size_t> fitting;
    for (size_t i = 0; i < categoryInfos.size(); ++i) {
        auto it = allCategoryWords.find(categoryInfos[i].Name(language));
        if (it == allCategoryWords.end()) continue;
        for (const std::string& w : it->second)
            if (WordLength(w, false) <= level.maxWordLength) {
                fitting.push_back(i);
                break;
            }
    }
    Random& random = GetEngine().Rand();
    if (fitting.empty())
        return categoryInfos[random.Range(0, static_cast<int>(categoryInfos.size()))];
    return categoryInfos[fitting[random.Range(0, static_cast<int>(fitting.size()))]];
}

void WordSearchController::Quiz_New_Game() {
    GamePlayCounter();
    isPause = true;
    quizLevel = 0;
    quizHintCount = 3;
    quizHintAdFlag = false;
    Quiz_Next_Game_Start();
}

void WordSearchController::Quiz_Next_Game() {
    isPause = true;
    ++quizLevel;
    Quiz_Next_Game_Start();
}

void WordSearchController::Quiz_Next_Game_Start() {
    if (modeInfos.size() < 3 || DifficultyInfos_Quiz.empty() || categoryInfos.empty()) {
        Log::Error(
            "[WordSearchController] Cannot start a Quiz level without modes, levels and "
            "categories.");
        return;
    }
    selectedMode = modeInfos[2];
    selectedDifficulty = LevelRow(DifficultyInfos_Quiz, quizLevel);
    selectedCategory =
        categoryInfos[GetEngine().Rand().Range(0, static_cast<int>(categoryInfos.size()))];
    StartCategory(*selectedCategory);
}

void WordSearchController::GamePlayCounter() {
    // Saturates: a count that could wrap would ask for a review again, or never.
    const std::int32_t played = GetPref(PrefKey::GamePlayTotal, 0);
    if (played < std::numeric_limits<std::int32_t>::max())
        SetPref(PrefKey::GamePlayTotal, played + 1);
}

void WordSearchController::GamePlayOpenReview() {
    if (GetPref(PrefKey::OpenReviewFlag, 0) > 0) return;
    switch (GetPref(PrefKey::GamePlayTotal, 0)) {
        case 5:
        case 15:
        case 30:
        case 45:
        case 60:
            Views().PlaySystemSound(UiSound::Confirm);
            Views().OpenPopup(Popup::Review);
            break;
        default:
            break;
    }
}

void WordSearchController::StartTutorial() {
    SetSelectedMode(ModeChoice::Tutorial);
    Views().MoveScreen(Screen::Main, Screen::Game);
    SetPref(PrefKey::FirstStartTutorial, 1);
}

}  // namespace lexora
