// The game service: sign the local player in, unlock achievements and show their list.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/CalendarDate.h"

namespace lexora {

// How one achievement reads in the player's language.
struct AchievementDescription {
    std::string id;
    std::string name;
    std::string description;
};

class GameService {
  public:
    virtual ~GameService() = default;
    // Signs in in the background; `done` gets the success flag on the game's thread.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    // Empty while nobody is signed in.
    virtual std::string LocalUserName() const = 0;
    virtual void ShowAchievementsUI() = 0;
    // Unlocks one of the game's achievements; unlocking it again changes nothing. `day` is the
    // player's local date, which the desktop's list shows (a phone's service keeps its own).
    virtual void UnlockAchievement(std::string_view id, const CalendarDate& day) = 0;
    // The achievements in list order, named in the player's language. A phone's service has them
    // from the store's console and needs none of this; the desktop's list shows what it is given.
    virtual void DescribeAchievements(std::vector<AchievementDescription> list) { (void)list; }
};

}  // namespace lexora
