#include "game/GamePreferences.h"

#include <limits>

namespace lexora {

const std::vector<PreferenceRule>& GamePreferences::Rules() {
    using Merge = PreferenceRule::Merge;
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // A best level is 0-based and shown plus one, so the highest one that still shows is one
    // below the largest number. A run past the last row keeps counting (on the last row's board).
    static const std::vector<PreferenceRule> rules = {
        {"Language", Merge::Latest, 0, 2},
        {"IsSound", Merge::Latest, 0, 1},
        {"IsPushAlert", Merge::Latest, 0, 1},
        {"First_Start_Tutorial", Merge::Highest, 0, 1},
        {"GamePlayTotal", Merge::Counter, 0, kMost},
        {"Open_Review_Flag", Merge::Highest, 0, 1},
        {"ChallengeModeLevel", Merge::Highest, 0, kMost - 1},
        {"QuizModeLevel", Merge::Highest, 0, kMost - 1},
    };
    return rules;
}

}  // namespace lexora
