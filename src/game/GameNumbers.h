// The numbers and names the game's data, its scene and its automation rely on, spelled once.
// Each is a plain constant of the value the data uses (the clip lists, the popup list and the
// screen list are authored in this order), so it passes wherever the number did.
//
//   UiSound, EventSound, InPlaySound   the sound players' clip numbers
//   Screen, Popup                      the screen controller's screens and popups
//   ModeChoice, ModeName               the main screen's mode choices; the authored modes' names
//   PrefKey                            the preference store's keys
#pragma once

#include <string_view>

namespace lexora {

// EffectSound::SystemSound: the interface sounds.
struct UiSound {
    enum : int {
        Confirm = 0,     // a switch or a settings button; the review prompt
        Choose = 1,      // a mode or a category picked
        Open = 2,        // a popup opens
        Close = 3,       // a popup closes
        Difficulty = 4,  // a difficulty picked
        MainScreen = 5,  // back on the main screen
    };
};

// EffectSound::GameSound: the game's events.
struct EventSound {
    enum : int {
        WordFound = 0,
        NoWord = 1,  // a selection that spells no word still to be found
        Go = 2,      // the ready sequence's "Go"
        TimeUp = 3,
        Cleared = 4,   // a board cleared, or a timed run ended with a new best level
        Finished = 5,  // the Tutorial cleared, or a timed run ended below the best level
        LevelUp = 6,
        SlotReels = 7,  // the quick-start slot's reels start
    };
};

// EffectSound_ing::GameSound: the sounds of running play.
struct InPlaySound {
    enum : int {
        PlayBegins = 0,
        TimeRunningOut = 1,
    };
};

// UIScreenController's screens, by index.
struct Screen {
    enum : int { Main = 0, Option = 1, Game = 2 };
};

// UIScreenController's popups, by index (the automation `state` reports these numbers).
struct Popup {
    enum : int {
        Continue = 0,  // continue the last game?
        Settings = 1,
        Pause = 2,
        Exit = 3,
        Review = 4,
        ClassicComplete = 5,
        ChallengeResult = 6,
        QuizResult = 7,
        TutorialComplete = 8,
        Slot = 9,
        NoHints = 10,  // the hint offer
        Help = 11,
        Display = 12,     // the game's own: display settings, over the settings popup
        Calendar = 13,    // the game's own: the daily puzzle's month
        Statistics = 14,  // the game's own
    };
};

// WordSearchController::SetSelectedMode: the main screen's mode buttons.
struct ModeChoice {
    enum : int { Classic = 0, QuickStart = 1, Challenge = 2, Quiz = 3, Tutorial = 4 };
};

// The authored modes' names (modeInfos rows 0 to 3), which the game's rules look at.
struct ModeName {
    static constexpr std::string_view Classic = "Classic";
    static constexpr std::string_view Challenge = "Challenge";
    static constexpr std::string_view Quiz = "Quiz";
    static constexpr std::string_view Tutorial = "Tutorial";
};

// The preference store's keys.
struct PrefKey {
    static constexpr std::string_view Language = "Language";
    static constexpr std::string_view IsSound = "IsSound";
    static constexpr std::string_view IsPushAlert = "IsPushAlert";
    static constexpr std::string_view FirstStartTutorial = "First_Start_Tutorial";
    static constexpr std::string_view GamePlayTotal = "GamePlayTotal";
    static constexpr std::string_view OpenReviewFlag = "Open_Review_Flag";
    static constexpr std::string_view ChallengeModeLevel = "ChallengeModeLevel";
    static constexpr std::string_view QuizModeLevel = "QuizModeLevel";
};

}  // namespace lexora
