/*
 * Turns the stored player progress into one JSON object for automation. Registration hands the
 * session a callback, and each call of it builds the object afresh from the store and the current
 * day, so nothing is cached between calls. Values that do not exist yet come out as null under a
 * key that is still present, so a reader can rely on the same keys before anything has been
 * played.
 */
#include "ProgressState.h"

#include "game/Achievements.h"
#include "game/GameNumbers.h"
#include "game/ProgressStore.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/automation/AutomationSession.h"

namespace lexora {
namespace {

using nlohmann::json;

json SecondsOrNull(const std::optional<double>& s) {
    return s ? json(*s) : json(nullptr);
}

}  // namespace

void ProgressState::AddTo(AutomationSession& session, const ProgressStore& store) {
    // The lambda holds a reference to the store, not a copy, and asks for the day when it runs, so
    // a session that passes midnight reports the new date.
    session.AddStateSection("progress", [&store] { return Build(store, DeviceServices::Today()); });
}

json ProgressState::Build(const ProgressStore& store, const CalendarDate& today) {
    const PlayerProgress& p = store.Progress();
    // Starts as an array so that no solved days gives [] and not null.
    json solvedDates = json::array();
    for (const auto& [day, result] : p.dailySolved) solvedDates.push_back(day.ToString());
    const auto todays = p.dailySolved.find(today);
    json daily = {
        {"date", today.ToString()},
        {"solved", todays != p.dailySolved.end()},
        {"seconds", todays != p.dailySolved.end() ? json(todays->second.seconds) : json()},
        {"streak", p.CurrentStreak(today)},
        {"bestStreak", p.BestStreak()},
        {"solvedDates", solvedDates}};

    // Stays null when there is no game to resume.
    json resume;
    if (p.resume)
        resume = {{"mode", p.resume->mode},
                  {"difficulty", p.resume->difficulty},
                  {"category", p.resume->category},
                  {"found", p.resume->found},
                  {"seconds", p.resume->seconds}};

    json started = json::object(), completed = json::object();
    for (const std::string_view mode : {ModeName::Classic, ModeName::Challenge, ModeName::Quiz,
                                        std::string_view(PlayerProgress::kDaily)}) {
        started[mode] = p.Started(mode);
        completed[mode] = p.Completed(mode);
    }
    json best = json::object(), average = json::object();
    // A kind with no entry and an entry with no time yet both give null, never 0.
    for (const char* kind : {"easy", "normal", "hard", PlayerProgress::kDailyTimes}) {
        auto it = p.times.find(kind);
        best[kind] = it == p.times.end() ? json() : SecondsOrNull(it->second.bestSeconds);
        average[kind] = it == p.times.end() ? json() : SecondsOrNull(it->second.AverageSeconds());
    }
    json stats = {{"started", started},
                  {"completed", completed},
                  {"wordsFound", p.wordsFound},
                  {"bestSeconds", best},
                  {"averageSeconds", average}};

    json achievements = json::array();
    // Walks the rules rather than the unlocked records, so locked achievements are listed too,
    // with a null date.
    for (const AchievementRule& rule : Achievements::kRules) {
        auto it = p.achievements.find(rule.id);
        achievements.push_back(
            {{"id", rule.id},
             {"unlocked", it == p.achievements.end() ? json() : json(it->second.ToString())}});
    }
    return {{"daily", daily}, {"resume", resume}, {"stats", stats}, {"achievements", achievements}};
}

}  // namespace lexora
