// Network reachability on the desktop: true while a non-loopback interface is up and running,
// unless forced either way (a flag, an automation command, a test).
#pragma once

#include <optional>

#include "platform/device/NetworkReachability.h"

namespace lexora {

class DesktopNetwork final : public NetworkReachability {
  public:
    explicit DesktopNetwork(std::optional<bool> forced = std::nullopt) : forced(forced) {}

    bool IsReachable() const override;
    void Force(std::optional<bool> value) { forced = value; }
    std::optional<bool> Forced() const { return forced; }

    // Asks the system's interface list.
    static bool AnyInterfaceUp();

  private:
    std::optional<bool> forced;
};

}  // namespace lexora
