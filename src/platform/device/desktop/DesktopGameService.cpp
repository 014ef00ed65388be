/*
 * Plays sign-in and achievements in memory: Authenticate checks the network and records the name,
 * while unlocks and descriptions arrive separately and AchievementRows joins them by id. `version`
 * rises when either is updated, so callers know when to redraw.
 */
#include "platform/device/desktop/DesktopGameService.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/device/NetworkReachability.h"

namespace lexora {

DesktopGameService::DesktopGameService(const NetworkReachability& network, std::string name)
    : network(network), userName(name.empty() ? SystemUserName() : std::move(name)) {}

// The callback runs before this returns, with the name already set. A failed attempt leaves an
// earlier sign-in in place.
void DesktopGameService::Authenticate(std::function<void(bool success)> done) {
    ++attempts;
    const bool ok = network.IsReachable();
    if (ok) signedIn = userName;
    if (done) done(ok);
}

// emplace fails for a known id, so the first day is kept and the version stays put.
void DesktopGameService::UnlockAchievement(std::string_view id, const CalendarDate& day) {
    if (id.empty() || !unlocked.emplace(std::string(id), day).second) return;
    ++version;
}

void DesktopGameService::DescribeAchievements(std::vector<AchievementDescription> list) {
    described = std::move(list);
    ++version;
}

std::vector<DesktopGameService::Row> DesktopGameService::AchievementRows() const {
    std::vector<Row> rows;
    for (const AchievementDescription& d : described) {
        auto it = unlocked.find(d.id);
        rows.push_back({d, it == unlocked.end() ? std::nullopt : std::optional(it->second)});
    }
    for (const auto& [id, day] : unlocked) {
        bool listed = false;
        for (const AchievementDescription& d : described) listed = listed || d.id == id;
        if (!listed) rows.push_back({{id, id, {}}, day});
    }
    return rows;
}

std::string DesktopGameService::SystemUserName() {
    // The name is copied into the returned string because getpwuid's storage may be reused by
    // later calls.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Player";
}

}  // namespace lexora
