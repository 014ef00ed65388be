#include "platform/device/desktop/DesktopGameService.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/device/NetworkReachability.h"

namespace lexora {

DesktopGameService::DesktopGameService(const NetworkReachability& network, std::string name)
    : network(network), userName(name.empty() ? SystemUserName() : std::move(name)) {}

void DesktopGameService::Authenticate(std::function<void(bool success)> done) {
    ++attempts;
    const bool ok = network.IsReachable();
    if (ok) signedIn = userName;
    if (done) done(ok);
}

std::string DesktopGameService::SystemUserName() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Player";
}

}  // namespace lexora
