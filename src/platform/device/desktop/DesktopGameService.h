// The game service on the desktop: sign-in succeeds, with the system user's name, whenever the
// network is reachable; the achievements list is an overlay the player closes.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/device/GameService.h"

namespace lexora {

class NetworkReachability;

class DesktopGameService final : public GameService {
  public:
    // `userName` empty: the system user's name.
    DesktopGameService(const NetworkReachability& network, std::string userName = {});

    void Authenticate(std::function<void(bool success)> done) override;
    std::string LocalUserName() const override { return signedIn; }
    void ShowAchievementsUI() override { achievementsShown = true; }
    void UnlockAchievement(std::string_view id, const CalendarDate& day) override;
    void DescribeAchievements(std::vector<AchievementDescription> list) override;

    // One row of the achievements list.
    struct Row {
        AchievementDescription what;
        std::optional<CalendarDate> unlocked;
    };
    // Every described achievement in list order, then any unlocked one that was not described.
    std::vector<Row> AchievementRows() const;
    // Changes whenever the rows do, so the list is drawn again only then.
    int AchievementsVersion() const { return version; }

    bool AchievementsShown() const { return achievementsShown; }
    void CloseAchievements() { achievementsShown = false; }
    int SignInAttempts() const { return attempts; }

    static std::string SystemUserName();

  private:
    const NetworkReachability& network;  // non-owning: outlives the service
    std::string userName;
    std::string signedIn;
    bool achievementsShown = false;
    int attempts = 0;
    std::vector<AchievementDescription> described;
    std::map<std::string, CalendarDate, std::less<>> unlocked;
    int version = 0;
};

}  // namespace lexora
