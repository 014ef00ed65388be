/*
 * Checks the fixed rule table against a progress record and the levels handed in beside it: Due
 * walks the table and asks Met about the rules whose ids the record lacks. Neither argument is
 * changed, so a due id comes back on every call until the caller records it.
 */
#include "game/Achievements.h"

namespace lexora {

const AchievementRule* Achievements::Find(std::string_view id) {
    for (const AchievementRule& rule : kRules)
        if (rule.id == id) return &rule;
    return nullptr;
}

bool Achievements::Met(const AchievementRule& rule, const PlayerProgress& progress,
                       const AchievementFacts& facts) {
    switch (rule.kind) {
        case AchievementKind::WordsFound:
            return progress.wordsFound >= rule.threshold;
        case AchievementKind::ClassicClear: {
            auto it = progress.times.find(rule.difficulty);
            // A difficulty without an entry in times counts as unmet, whatever the threshold.
            return it != progress.times.end() && it->second.count >= rule.threshold;
        }
        case AchievementKind::ChallengeLevel:
            return facts.challengeLevelReached >= rule.threshold;
        case AchievementKind::QuizLevel:
            return facts.quizLevelReached >= rule.threshold;
        case AchievementKind::DailyStreak:
            return progress.BestStreak() >= rule.threshold;
    }
    // A kind without a case above ends here as unmet.
    return false;
}

std::vector<std::string_view> Achievements::Due(const PlayerProgress& progress,
                                                const AchievementFacts& facts) {
    std::vector<std::string_view> due;
    for (const AchievementRule& rule : kRules)
        if (!progress.achievements.count(rule.id) && Met(rule, progress, facts))
            due.push_back(rule.id);
    return due;
}

}  // namespace lexora
