#include "game/GamePreferences.h"
#include "game/GameNumbers.h"

#include <limits>

namespace lexora {

const std::vector<PreferenceRule>& GamePreferences::Rules() {
    using Merge = PreferenceRule::Merge;
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // A best level is 0-based and shown plus one, so the highest one that still shows is one
    // below the largest number. A run past the last row keeps counting (on the last row's board).
    static const std::vector<PreferenceRule> rules = {
        {std::string(PrefKey::Language), Merge::Latest, 0, 2},
        {std::string(PrefKey::IsSound), Merge::Latest, 0, 1},
        {std::string(PrefKey::IsPushAlert), Merge::Latest, 0, 1},
        {std::string(PrefKey::FirstStartTutorial), Merge::Highest, 0, 1},
        {std::string(PrefKey::GamePlayTotal), Merge::Counter, 0, kMost},
        {std::string(PrefKey::OpenReviewFlag), Merge::Highest, 0, 1},
        {std::string(PrefKey::ChallengeModeLevel), Merge::Highest, 0, kMost - 1},
        {std::string(PrefKey::QuizModeLevel), Merge::Highest, 0, kMost - 1},
    };
    return rules;
}

}  // namespace lexora
