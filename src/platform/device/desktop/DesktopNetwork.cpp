#include "platform/device/desktop/DesktopNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace lexora {

bool DesktopNetwork::IsReachable() const {
    return forced ? *forced : AnyInterfaceUp();
}

bool DesktopNetwork::AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace lexora
