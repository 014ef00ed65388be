// Network reachability on the desktop: true while a non-loopback interface is up and running,
// unless forced either way (a flag, an automation command, a test). A build without an interface
// list (the browser) gives a probe of its own.
#pragma once

#include <functional>
#include <optional>

#include "platform/device/NetworkReachability.h"

namespace lexora {

class DesktopNetwork final : public NetworkReachability {
  public:
    // `probe` replaces the interface list when given.
    explicit DesktopNetwork(std::optional<bool> forced = std::nullopt,
                            std::function<bool()> probe = {})
        : forced(forced), probe(std::move(probe)) {}

    bool IsReachable() const override;
    void Force(std::optional<bool> value) { forced = value; }
    std::optional<bool> Forced() const { return forced; }

    // Asks the system's interface list.
    static bool AnyInterfaceUp();

  private:
    std::optional<bool> forced;
    std::function<bool()> probe;
};

}  // namespace lexora
