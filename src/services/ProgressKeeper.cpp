/*
 * Turns the game controller's events into changes of the stored player record. Start subscribes to
 * board state changes and found words; both handlers edit the record through the store, check
 * achievements and save. Update polls what those two events do not tell: a changed language and
 * the player leaving the game screen. Store and controller are looked up again on each call, and
 * the handlers return early when either is null.
 */
#include "services/ProgressKeeper.h"

#include <algorithm>

#include "content/ProgressText.h"
#include "game/Achievements.h"
#include "game/GameNumbers.h"
#include "game/ProgressStore.h"
#include "game/WordSearchController.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/GameService.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "services/Global.h"

namespace lexora {
namespace {

const PlayerProgress& NoProgress() {
    static const PlayerProgress none;
    return none;
}

GameService* Games() {
    DeviceServices* d = DeviceServices::Current();
    return d ? d->gameService : nullptr;
}

Language LanguageOf(const WordSearchController* c) {
    return LanguageFromIndex(c ? c->Language() : 0).value_or(Language::English);
}

// The null test comes first because no mode may be active. A Challenge or Quiz board that is not
// the Daily fails here, so it never reaches the resume slot.
bool Resumable(const WordSearchController& c) {
    return c.ActiveMode() && (c.ActiveMode()->modeName == ModeName::Classic || c.IsDailyMode());
}

}  // namespace

ProgressStore* ProgressKeeper::Store() const {
    return GetEngine().Service<ProgressStore>();
}

const PlayerProgress& ProgressKeeper::Progress() const {
    const ProgressStore* store = Store();
    return store ? store->Progress() : NoProgress();
}

CalendarDate ProgressKeeper::Today() {
    return DeviceServices::Today();
}

WordSearchController* ProgressKeeper::Controller() const {
    return WordSearchController::TryInstance();
}

const std::optional<ResumeRecord>& ProgressKeeper::PendingResume() const {
    return Progress().resume;
}

void ProgressKeeper::DiscardResume() {
    ProgressStore* store = Store();
    if (!store || !store->Progress().resume) return;
    store->Edit().resume.reset();
    Save();
}

bool ProgressKeeper::Save() {
    ProgressStore* store = Store();
    return store && store->Save();
}

void ProgressKeeper::SaveBoardInPlay() {
    WordSearchController* c = Controller();
    ProgressStore* store = Store();
    // A board in the Completed state fails this test, so leaving it does not bring back the resume
    // record that OnBoardState cleared.
    if (!c || !store || c->ActiveBoardState() != BoardState::BoardActive || !Resumable(*c)) return;
    store->Edit().resume = c->ResumeRecordOfBoard();
    Save();
}

void ProgressKeeper::Start() {
    if (WordSearchController* c = Controller()) {
        boardStateChanged = c->OnBoardStateChanged().Subscribe([this] { OnBoardState(); });
        wordFound = c->OnWordFound().Subscribe([this] { OnWordFound(); });
    }
    // The service hears of what was unlocked in earlier runs, with the day each was.
    if (GameService* games = Games())
        for (const auto& [id, day] : Progress().achievements) games->UnlockAchievement(id, day);
    Describe();
    CheckAchievements();  // levels reached before the achievements existed count too
}

void ProgressKeeper::Describe() {
    GameService* games = Games();
    const Language language = LanguageOf(Controller());
    // The language starts at -1 so that the first call sends the list. It is recorded only past
    // this test: while there is no service, a later Update tries again.
    if (!games || describedLanguage == IndexOf(language)) return;
    describedLanguage = IndexOf(language);
    std::vector<AchievementDescription> list;
    for (const AchievementRule& rule : Achievements::kRules) {
        const AchievementText text = AchievementTexts(rule.id, language);
        list.push_back(
            {std::string(rule.id), std::string(text.name), std::string(text.description)});
    }
    games->DescribeAchievements(std::move(list));
}

void ProgressKeeper::Update(float /*deltaTime*/) {
    Describe();
    // Leaving the game screen (pause -> main, the top bar's back) saves the stopwatch too.
    WordSearchController* c = Controller();
    const bool onGame = c && c->ActiveBoardState() == BoardState::BoardActive && c->OnGameScreen();
    // Acts only on the step from in play to not in play, so the store is not written on every
    // frame.
    if (onGameScreen && !onGame) SaveBoardInPlay();
    onGameScreen = onGame;
}

void ProgressKeeper::OnDestroy() {
    SaveBoardInPlay();
}

void ProgressKeeper::OnBoardState() {
    WordSearchController* c = Controller();
    ProgressStore* store = Store();
    if (!c || !store || !c->ActiveMode()) return;
    PlayerProgress& p = store->Edit();
    const std::string& mode = c->ActiveMode()->modeName;
    const BoardState state = c->ActiveBoardState();
    const bool daily = c->IsDailyMode();
    bool changed = false;
    if (state == BoardState::Generating) {
        // A Classic or Daily board is a game of its own; a run's next level is not.
        const bool newGame = mode == ModeName::Classic || daily ||
                             (mode == ModeName::Challenge && c->Challenge_Level() == 0) ||
                             (mode == ModeName::Quiz && c->Quiz_Level() == 0);
        // A run counts once, at level 0: a Challenge run that generates levels 0, 1 and 2 adds one
        // to started.
        if (newGame) {
            ++p.started[mode];
            changed = true;
        }
    } else if (state == BoardState::BoardActive) {
        // The controller counts levels from 0 and these fields from 1, so level 3 is kept as 4.
        // The max holds the session's best when a new run begins at level 0 again.
        if (mode == ModeName::Challenge)
            runChallengeLevel = std::max(runChallengeLevel, c->Challenge_Level() + 1);
        if (mode == ModeName::Quiz) runQuizLevel = std::max(runQuizLevel, c->Quiz_Level() + 1);
        if (Resumable(*c)) {
            p.resume = c->ResumeRecordOfBoard();
            changed = true;
        }
    } else if (state == BoardState::Completed && mode != ModeName::Tutorial) {
        ++p.completed[mode];
        const double seconds = c->PlaySeconds();
        // A Daily's time goes under its own key, not under a difficulty. The day marked solved is
        // the controller's daily date, not Today().
        if (daily && c->ActiveDailyDate() && c->ActiveBoard()) {
            p.times[PlayerProgress::kDailyTimes].Add(seconds);
            p.RecordDailySolved(*c->ActiveDailyDate(),
                                {seconds, static_cast<int>(c->ActiveBoard()->usedWords.size())});
        } else if (mode == ModeName::Classic && c->ActiveDifficulty()) {
            p.times[c->ActiveDifficulty()->difficultyName].Add(seconds);
        }
        if (Resumable(*c)) p.resume.reset();
        changed = true;
    }
    // Comes after the counts above, since the rules read the record. It saves only when something
    // was unlocked, so the save below is still needed.
    CheckAchievements();
    if (changed) Save();
}

void ProgressKeeper::OnWordFound() {
    WordSearchController* c = Controller();
    ProgressStore* store = Store();
    if (!c || !store || !c->ActiveMode() || c->ActiveMode()->modeName == ModeName::Tutorial) return;
    PlayerProgress& p = store->Edit();
    // Counts the word whatever the mode, but refreshes the resume record only while words remain.
    // On a board of 5 words the fourth find passes 4 < 5 and the fifth does not.
    ++p.wordsFound;
    // The last word completes the board, which saves it as done right after.
    if (Resumable(*c) && c->ActiveBoard() &&
        c->FoundWords().size() < c->ActiveBoard()->usedWords.size())
        p.resume = c->ResumeRecordOfBoard();
    CheckAchievements();
    Save();
}

void ProgressKeeper::CheckAchievements() {
    ProgressStore* store = Store();
    if (!store) return;
    AchievementFacts facts;
    facts.challengeLevelReached = runChallengeLevel;
    facts.quizLevelReached = runQuizLevel;
    // A missing key must be told apart from a stored 0: the default 0 plus 1 would claim level 1
    // for a player with no ended run. A stored 4 counts as level 5 unless this session went
    // higher.
    if (const PreferenceStore* prefs = GetEngine().Prefs()) {
        // The best levels are 0-based levels at which a run ended: that level was reached.
        if (prefs->HasKey(PrefKey::ChallengeModeLevel))
            facts.challengeLevelReached = std::max(
                facts.challengeLevelReached, prefs->GetInt(PrefKey::ChallengeModeLevel, 0) + 1);
        if (prefs->HasKey(PrefKey::QuizModeLevel))
            facts.quizLevelReached =
                std::max(facts.quizLevelReached, prefs->GetInt(PrefKey::QuizModeLevel, 0) + 1);
    }
    const std::vector<std::string_view> due = Achievements::Due(store->Progress(), facts);
    if (due.empty()) return;
    const CalendarDate today = Today();
    const Language language = LanguageOf(Controller());
    for (std::string_view id : due) {
        // The record is changed even without a game service or a Global to tell; Start repeats the
        // unlocks to the service from it in later runs.
        store->Edit().Unlock(id, today);
        if (GameService* games = Games()) games->UnlockAchievement(id, today);
        if (Global* one = Global::TryInstance())
            one->MyShowToastMethod(
                FormatText(ProgressText(ProgressTextId::AchievementUnlocked, language),
                           AchievementTexts(id, language).name));
    }
    Save();
}

// Returns an empty text for a day not in dailySolved. The lexora:: prefix picks the free function,
// because inside the class the bare name finds this method.
std::string ProgressKeeper::DailyShareText(const CalendarDate& day) const {
    const PlayerProgress& p = Progress();
    auto it = p.dailySolved.find(day);
    if (it == p.dailySolved.end()) return {};
    // The streak as it stood on that day.
    return lexora::DailyShareText(day, it->second.words, it->second.words, it->second.seconds,
                                  p.StreakEndingOn(day), LanguageOf(Controller()));
}

}  // namespace lexora
