// The achievements: what each asks of the player, in the order the achievements list shows them.
// The ids are what the progress file keeps and what the game service is told; docs/android.md
// maps each to the store's achievement.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/PlayerProgress.h"

namespace lexora {

enum class AchievementKind {
    WordsFound,      // words found in all modes together
    ClassicClear,    // a Classic board of `difficulty` completed
    ChallengeLevel,  // a Challenge run reached level `threshold` (1-based)
    QuizLevel,       // a Quiz run reached level `threshold`
    DailyStreak,     // daily boards solved on `threshold` days in a row
};

struct AchievementRule {
    std::string_view id;
    AchievementKind kind;
    std::int64_t threshold;
    std::string_view difficulty;  // ClassicClear only
};

// What the rules read besides the progress record: the levels live in the preferences.
struct AchievementFacts {
    int challengeLevelReached = 0;  // 1-based, 0 when never played
    int quizLevelReached = 0;
};

class Achievements {
  public:
    static constexpr std::array<AchievementRule, 15> kRules = {{
        {"first_word", AchievementKind::WordsFound, 1, {}},
        {"classic_easy", AchievementKind::ClassicClear, 1, "easy"},
        {"classic_normal", AchievementKind::ClassicClear, 1, "normal"},
        {"classic_hard", AchievementKind::ClassicClear, 1, "hard"},
        {"challenge_10", AchievementKind::ChallengeLevel, 10, {}},
        {"challenge_20", AchievementKind::ChallengeLevel, 20, {}},
        {"challenge_30", AchievementKind::ChallengeLevel, 30, {}},
        {"quiz_10", AchievementKind::QuizLevel, 10, {}},
        {"quiz_20", AchievementKind::QuizLevel, 20, {}},
        {"quiz_30", AchievementKind::QuizLevel, 30, {}},
        {"daily_streak_3", AchievementKind::DailyStreak, 3, {}},
        {"daily_streak_7", AchievementKind::DailyStreak, 7, {}},
        {"daily_streak_30", AchievementKind::DailyStreak, 30, {}},
        {"words_100", AchievementKind::WordsFound, 100, {}},
        {"words_1000", AchievementKind::WordsFound, 1000, {}},
    }};

    // The rule of `id`, or null.
    static const AchievementRule* Find(std::string_view id);
    static bool Met(const AchievementRule& rule, const PlayerProgress& progress,
                    const AchievementFacts& facts);
    // The ids met now and not unlocked yet, in list order.
    static std::vector<std::string_view> Due(const PlayerProgress& progress,
                                             const AchievementFacts& facts);
};

}  // namespace lexora
