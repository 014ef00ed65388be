// The desktop build of every device service, and the app's handle on them.
//
// The desktop plays the phone's part visibly, so every path of the game runs: simulated ads with
// settable network and fill, a signed-in user named after the system user, toasts carried to an
// emulated UI thread and shown one after another, sharing to the clipboard, reminders kept in a
// file of the data folder, links handed to the desktop's opener (never through a shell).
//
// The app makes one DesktopDevices before the scene loads and keeps it (and its Scope) alive for
// the run, steps its frames through DesktopFrame and sets it as the engine's DesktopDevices
// service, where the scene's "Device" element (DeviceOverlay) finds what to draw.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceServices.h"
#include "platform/device/RuntimeBridge.h"
#include "platform/engine/core/CalendarDate.h"

namespace lexora {

class AutomationSession;
class DesktopAds;
class DesktopCalendar;
class DesktopGameService;
class DesktopNetwork;
class DesktopNotifications;
class DesktopRuntime;
class WallClock;

struct DeviceOptions {
    std::optional<bool> network;  // forced reachability; unset: look at the interfaces
    bool adFill = true;           // whether the ads service has ads to give
    DevicePlatform platform = DevicePlatform::Phone;
    std::optional<CalendarDate> today;  // --today: the local date; unset: the system clock's
    std::filesystem::path dataDir;      // where the reminders file lives; empty: keep none on disk
    // The program given each link as its one argument; LEXORA_URL_OPENER overrides it (tests
    // set a program that opens nothing). Empty: links are recorded and never opened.
    std::string urlOpener = "xdg-open";
    std::string locale;  // empty: LC_ALL, LC_MESSAGES, then LANG
    // Also puts shared text on the desktop's clipboard (the window backend sets it).
    std::function<void(const std::string&)> systemClipboard;
    // Opens a link itself instead of starting urlOpener (the browser opens a new tab).
    std::function<void(const std::string&)> linkOpener;
    // Asks whether the network is up instead of reading the interface list (the browser knows
    // whether it is online and has no interfaces to read).
    std::function<bool()> reachability;

    // Reads the device flags: --network on|off, --ad-fill on|off, --platform phone|desktop,
    // --today YYYY-MM-DD.
    // Returns false for a flag that is not one of these; `error` set for a bad value.
    static bool ParseFlag(std::string_view flag, std::string_view value, DeviceOptions& out,
                          std::string* error);
    static std::string Usage();
};

class DesktopDevices {
  public:
    // `clock` gives the due times of the reminders (the system clock when null); it must outlive
    // this object.
    explicit DesktopDevices(DeviceOptions options, const WallClock* clock = nullptr);
    ~DesktopDevices();
    DesktopDevices(const DesktopDevices&) = delete;
    DesktopDevices& operator=(const DesktopDevices&) = delete;

    DeviceServices& Services() { return services; }

    // Adds the "device" commands (device network on|off, device fill on|off, device date
    // YYYY-MM-DD) and the "device" section of `state`.
    void AddAutomation(AutomationSession& session);
    // The "device" section of `state`.
    nlohmann::json State() const;
    // The app ends after the frame in which the game asked to quit.
    bool QuitRequested() const;

    // A full-screen ad or the achievements list is over the game. On a phone these are screens
    // of their own and the game's activity is paused under them, so the app runs the game's
    // frames with no time passing meanwhile (the overlays keep their own wall-clock time).
    bool AppPaused() const;
    // The device back key while the game is paused: it goes to the screen on top, which closes
    // (a video closed this way before its end gives no reward). False when nothing took it.
    bool BackKey();

    // Once a frame, from DesktopFrame before the game's frame, in wall-clock seconds: ad loads, the
    // video, toasts back from the UI thread, ended link openers.
    void Tick(float deltaSeconds);
    // The wall-clock seconds the last Tick ran: the frame time of the device's own screens.
    float LastTickSeconds() const { return lastTickSeconds; }
    // One `device ...` automation command; the answer line.
    std::string Command(const std::vector<std::string_view>& words);

    DesktopAds& Ads() { return *ads; }
    DesktopNetwork& Network() { return *network; }
    DesktopGameService& Game() { return *gameService; }
    DesktopNotifications& Notifications() { return *notifications; }
    DesktopRuntime& Runtime() { return *runtime; }
    DesktopCalendar& Calendar() { return *calendar; }

  private:
    DeviceOptions options;
    std::unique_ptr<DesktopNetwork> network;
    std::unique_ptr<DesktopRuntime> runtime;
    std::unique_ptr<DesktopAds> ads;
    std::unique_ptr<DesktopGameService> gameService;
    std::unique_ptr<DesktopNotifications> notifications;
    std::unique_ptr<DesktopCalendar> calendar;
    const WallClock* reminderClock = nullptr;  // non-owning
    float lastTickSeconds = 0;
    DeviceServices services;
};

}  // namespace lexora
