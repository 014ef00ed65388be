// The game service on the desktop: sign-in succeeds, with the system user's name, whenever the
// network is reachable; the achievements list is an overlay the player closes.
#pragma once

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
};

}  // namespace lexora
