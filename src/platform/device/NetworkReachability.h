// Whether the device can reach the network at all. Only "none" versus "some" matters to the game.
#pragma once

namespace lexora {

class NetworkReachability {
  public:
    virtual ~NetworkReachability() = default;
    virtual bool IsReachable() const = 0;
};

}  // namespace lexora
