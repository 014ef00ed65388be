// The game service: sign the local player in and show the achievements list.
#pragma once

#include <functional>
#include <string>

namespace lexora {

class GameService {
  public:
    virtual ~GameService() = default;
    // Signs in in the background; `done` gets the success flag on the game's thread.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    // Empty while nobody is signed in.
    virtual std::string LocalUserName() const = 0;
    virtual void ShowAchievementsUI() = 0;
};

}  // namespace lexora
