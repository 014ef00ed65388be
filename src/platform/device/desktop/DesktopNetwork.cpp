/*
 * Answers whether the network is up from the first source that applies: the forced value, then the
 * probe, then the system's interface list.
 */
#include "platform/device/desktop/DesktopNetwork.h"

#ifndef __EMSCRIPTEN__
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

namespace lexora {

bool DesktopNetwork::IsReachable() const {
    if (forced) return *forced;
    return probe ? probe() : AnyInterfaceUp();
}

bool DesktopNetwork::AnyInterfaceUp() {
#ifdef __EMSCRIPTEN__
    return false;  // a page sees no interfaces; the browser build gives a probe instead
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        // An interface counts only if it has an IPv4 or IPv6 address here, is enabled and running,
        // and is not loopback; the first match ends the loop.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
#endif
}

}  // namespace lexora
