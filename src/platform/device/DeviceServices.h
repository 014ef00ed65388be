// Where the game finds the device services. The app installs one set for its run (a Scope), tests
// install fakes the same way; a service left null is one this build does not have.
#pragma once

#include "platform/engine/core/CalendarDate.h"

namespace lexora {

class AdsSdk;
class GameService;
class LocalCalendar;
class NetworkReachability;
class NotificationScheduler;
class RuntimeBridge;

class DeviceServices {
  public:
    // All non-owning: whoever installs the set keeps the services alive while it is installed.
    AdsSdk* ads = nullptr;
    NetworkReachability* network = nullptr;
    GameService* gameService = nullptr;
    NotificationScheduler* notifications = nullptr;
    RuntimeBridge* runtime = nullptr;
    LocalCalendar* calendar = nullptr;

    // The installed set, or null (main thread only).
    static DeviceServices* Current();

    // Installs `services` for its lifetime and restores the previous set afterwards.
    class Scope {
      public:
        explicit Scope(DeviceServices& services);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        DeviceServices* previous;
    };

    // The network is reachable; false when no reachability service is installed.
    static bool NetworkReachable();
    // Running on a phone; false when no runtime is installed.
    static bool OnPhone();
    // The player's local date: the installed calendar's, else the system clock's.
    static CalendarDate Today();
};

}  // namespace lexora
