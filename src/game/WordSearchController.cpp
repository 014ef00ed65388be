// WordSearchController: authored fields, creation and start, the per-frame clock, the level
// tables and the preference store.
#include "game/WordSearchController.h"

#include <cmath>

#include "content/FillerAlphabet.h"
#include "content/Language.h"
#include "game/GameNumbers.h"
#include "game/GameViews.h"
#include "game/SystemLanguage.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/tween/TweenRunner.h"

namespace lexora {

WordSearchController::WordSearchController() = default;

WordSearchController::~WordSearchController() = default;

// With 3.2 seconds left this gives 4, and a last fraction still gives 1, so 0 appears once no time
// is left.
std::int32_t WordSearchController::TimeLeftInSeconds() const {
    return static_cast<std::int32_t>(std::ceil(timeLeft));
}

// Five rows share a board size while their time shrinks; the next group gets a larger board and
// the full time again. Row 12 is group 2, step 2: a 9 x 9 board, 6 words of up to 8 characters,
// and 20 - 6 = 14 seconds both at the start and as the bonus per word.
DifficultyInfo WordSearchController::ChallengeLevelRow(int r) {
    const int g = r / 5;
    const int i = r % 5;
    DifficultyInfo d;
    d.difficultyName = std::to_string(i);
    d.boardRowSize = d.boardColumnSize = 7 + g;
    d.maxWords = 4 + g;
    d.maxWordLength = 6 + g;
    d.timedModeStartTime = static_cast<float>(20 - 3 * i);
    d.timedModeFoundBouns = d.timedModeStartTime;
    return d;
}

// Grows the board as the Challenge table does, but keeps 5 words and a bonus of 5 in each row. Row
// 12 gives a 9 x 9 board and 60 - 10 = 50 seconds.
DifficultyInfo WordSearchController::QuizLevelRow(int r) {
    const int g = r / 5;
    const int i = r % 5;
    DifficultyInfo d;
    d.difficultyName = std::to_string(i);
    d.boardRowSize = d.boardColumnSize = 7 + g;
    d.maxWords = 5;
    d.maxWordLength = 6 + g;
    d.timedModeStartTime = static_cast<float>(60 - 5 * i);
    d.timedModeFoundBouns = 5;
    return d;
}

std::int32_t WordSearchController::GetPref(std::string_view key, std::int32_t defaultValue) const {
    const PreferenceStore* prefs = GetEngine().Prefs();
    return prefs ? prefs->GetInt(key, defaultValue) : defaultValue;
}

void WordSearchController::SetPref(std::string_view key, std::int32_t value) {
    if (PreferenceStore* prefs = GetEngine().Prefs()) prefs->SetInt(key, value);
}

// The order matters: preferences and level tables come first, then the language, which the filler
// alphabet depends on, then the default selections, the views and at last the word lists.
void WordSearchController::Awake() {
    SingletonComponent<WordSearchController>::Awake();
    GetEngine().targetFrameRate = 60;

    isPushAlert = GetPref(PrefKey::IsPushAlert, 1);
    isSound = GetPref(PrefKey::IsSound, 1);
    isPause = false;
    challengeLevel = 0;

    // Emptied first so that a repeated call cannot append a second set of rows.
    DifficultyInfos_Challenge.clear();
    DifficultyInfos_Quiz.clear();
    for (int r = 0; r < kLevelCount; ++r) DifficultyInfos_Challenge.push_back(ChallengeLevelRow(r));
    for (int r = 0; r < kLevelCount; ++r) DifficultyInfos_Quiz.push_back(QuizLevelRow(r));

    // The first start takes the device's language and keeps it, before the player picks one.
    const std::int32_t stored = GetPref(PrefKey::Language, 100);
    // 100 is the default passed to the read, so it means that nothing is stored. A stored number
    // that is no known language is played as 0, but the preference itself is not rewritten.
    if (stored == 100) {
        language = SystemLanguageIndex();
        SetPref(PrefKey::Language, language);
    } else {
        language = LanguageFromIndex(stored) ? stored : 0;
    }
    randomCharacters =
        FillerAlphabet(LanguageFromIndex(language).value_or(lexora::Language::English));

    quizCategoryInfos = std::make_unique<QuizInformation>();
    allCategoryWords.clear();
    TutorialCategoryWords.clear();
    foundWords.clear();

    // A mode that is already selected is kept. With an empty list the error is logged and creation
    // goes on, so SelectedMode() can still be null afterwards; the difficulty below works the same
    // way.
    if (!selectedMode) {
        if (!modeInfos.empty())
            selectedMode = modeInfos[0];
        else
            Log::Error("[WordSearchController] There are no Mode Infos set in the inspector.");
    }
    if (!selectedDifficulty) {
        if (!difficultyInfos.empty())
            selectedDifficulty = difficultyInfos[0];
        else
            Log::Error(
                "[WordSearchController] There are no Difficulty Infos set in the inspector.");
    }

    InitializeViews();

    TutorialCategory();
    LoadCategories(true);
}

void WordSearchController::Start() {
    Views().Start(*this);
    // The game screen may have started the Tutorial in the meantime: one first board is enough.
    if (GetPref(PrefKey::FirstStartTutorial, 0) == 0)
        Tweens(GetEngine()).CallAfter(*this, 0.5f, [this] {
            // Read afresh when the half second is over, because the value tested before queueing
            // may be out of date by then.
            if (GetPref(PrefKey::FirstStartTutorial, 0) == 0) StartTutorial();
        });
    Views().ShowBanner();
}

// The clock takes this frame's time before the back key is handled, so whatever the key changes
// counts from the next frame.
void WordSearchController::Update(float deltaTime) {
    RunClock(deltaTime);
    if (GetEngine().Input().BackKeyReleasedThisFrame()) Views().BackKey();
}

// The level tables and the word dictionaries are not declared here, as Awake builds them anew.
void WordSearchController::Fields(Archive& ar) {
    FieldViews(ar);
    Field(ar, "numLevelStartBeforeAdShown", numLevelStartBeforeAdShown);
    Field(ar, "modeInfos", modeInfos);
    Field(ar, "difficultyInfos", difficultyInfos);
    Field(ar, "categoryInfos", categoryInfos);
    Field(ar, "filterWords", filterWords);
    Field(ar, "tutorialCategory", tutorialCategory);
}

// The names are plain strings, so renaming a method does not rename its handler. The lambdas hold
// `this` and must not be called after the controller is gone.
void WordSearchController::Handlers(HandlerList& h) {
    h.Add("SetSelectedMode", [this](int i) { SetSelectedMode(i); });
    h.Add("SetSelectedDifficulty", [this](int i) { SetSelectedDifficulty(i); });
    h.Add("SelectedCategorys", [this](int i) { SelectedCategorys(i); });
    h.Add("StartGame", [this] { StartGame(); });
    h.Add("Challenge_New_Game", [this] { Challenge_New_Game(); });
    h.Add("Quiz_New_Game", [this] { Quiz_New_Game(); });
    h.Add("StartTutorial", [this] { StartTutorial(); });
    h.Add("SettingGameLanguage", [this](int i) { SettingGameLanguage(i); });
}

}  // namespace lexora
