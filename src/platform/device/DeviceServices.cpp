/*
 * Keeps one pointer to the installed services and answers common questions through it, with a
 * fallback where a service is absent. Scopes nest by remembering the set they replaced, so they
 * must end in reverse order of creation.
 */
#include "platform/device/DeviceServices.h"

#include "platform/device/LocalCalendar.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/RuntimeBridge.h"
#include "platform/engine/core/Clock.h"

namespace lexora {
namespace {
DeviceServices* installed = nullptr;  // non-owning; main thread only
}  // namespace

DeviceServices* DeviceServices::Current() {
    return installed;
}

DeviceServices::Scope::Scope(DeviceServices& services) : previous(installed) {
    installed = &services;
}

DeviceServices::Scope::~Scope() {
    installed = previous;
}

bool DeviceServices::NetworkReachable() {
    // Tested left to right, so neither a missing set nor a missing service is dereferenced.
    return installed && installed->network && installed->network->IsReachable();
}

bool DeviceServices::OnPhone() {
    return installed && installed->runtime &&
           installed->runtime->Platform() == DevicePlatform::Phone;
}

CalendarDate DeviceServices::Today() {
    if (installed && installed->calendar) return installed->calendar->Today();
    return CalendarDate::LocalFromMilliseconds(SystemWallClock().NowMilliseconds());
}

}  // namespace lexora
