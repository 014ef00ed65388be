// Keeps the player's record as they play: it listens to the game controller and writes what
// happened into the progress store. Games started and completed per mode, words found, times per
// Classic difficulty and for the Daily, the daily days solved, the achievements (told to the game
// service, with a toast), and the one unfinished Classic or Daily board, saved on every found
// word and whenever the player leaves the board, so a kill loses at most the word being found.
//
// It reads the store from the engine (the app sets it); without one it keeps nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/BoardState.h"
#include "game/PlayerProgress.h"
#include "game/SingletonComponent.h"
#include "platform/engine/core/CalendarDate.h"
#include "platform/engine/core/Event.h"

namespace lexora {

class ProgressStore;
class WordSearchController;

class ProgressKeeper final : public SingletonComponent<ProgressKeeper> {
  public:
    static constexpr std::string_view kTypeName = "ProgressKeeper";

    // The store, or null when this run keeps no progress.
    ProgressStore* Store() const;
    // The record so far (empty without a store).
    const PlayerProgress& Progress() const;
    // The player's local date.
    static CalendarDate Today();

    // The unfinished board waiting for the player's answer, if any.
    const std::optional<ResumeRecord>& PendingResume() const;
    // The player said no: the saved board goes.
    void DiscardResume();
    // Writes the board in play now (the player leaves it, or the app ends).
    void SaveBoardInPlay();

    // What sharing `day`'s result puts on the clipboard, in the game language; empty when the
    // day is not solved.
    std::string DailyShareText(const CalendarDate& day) const;

    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

  private:
    WordSearchController* Controller() const;
    void OnBoardState();
    void OnWordFound();
    void CheckAchievements();
    void Describe();
    bool Save();

    Subscription boardStateChanged;
    Subscription wordFound;
    BoardState lastState = BoardState::None;
    bool onGameScreen = false;
    int describedLanguage = -1;
    // The highest 1-based levels reached by the runs of this session.
    int runChallengeLevel = 0;
    int runQuizLevel = 0;
};

}  // namespace lexora
