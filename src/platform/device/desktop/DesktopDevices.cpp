/*
 * Builds the desktop's simulated device services from one set of options and hands them out as
 * plain pointers, while this object keeps ownership. Flags fill a DeviceOptions first; the
 * constructor then creates the network before the ads and game services that take it. Afterwards
 * Tick moves the services on once per frame, and AppPaused and BackKey read the same overlay state
 * to pause the game and close the top screen. Automation goes through Command to change settings
 * and through State to read the result as JSON.
 */
#include "platform/device/desktop/DesktopDevices.h"

#include <clocale>
#include <cmath>
#include <cstdlib>

#include "platform/device/desktop/DesktopAds.h"
#include "platform/device/desktop/DesktopCalendar.h"
#include "platform/device/desktop/DesktopGameService.h"
#include "platform/device/desktop/DesktopNetwork.h"
#include "platform/device/desktop/DesktopNotifications.h"
#include "platform/device/desktop/DesktopRuntime.h"
#include "platform/engine/automation/AutomationSession.h"
#include "platform/engine/core/Clock.h"

namespace lexora {

namespace {

std::optional<bool> OnOff(std::string_view value) {
    if (value == "on") return true;
    if (value == "off") return false;
    return std::nullopt;
}

// The first variable that is set and not empty wins: with LC_ALL empty, LC_MESSAGES unset and LANG
// "de_DE.UTF-8", the result is "de_DE.UTF-8".
std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

const SystemWallClock& SystemClock() {
    static const SystemWallClock clock;
    return clock;
}

}  // namespace

// True means the flag was recognised, even if its value was bad; a caller tells the two apart by
// `error`, which is cleared on success and filled on a bad value. The value is checked before
// `out` is written, so a bad one leaves the options as they were. An unknown flag touches neither.
bool DeviceOptions::ParseFlag(std::string_view flag, std::string_view value, DeviceOptions& out,
                              std::string* error) {
    auto bad = [&](const char* expected) {
        if (error)
            *error =
                std::string(flag) + " expects " + expected + ", not \"" + std::string(value) + "\"";
        return true;
    };
    if (flag == "--network" || flag == "--ad-fill") {
        const std::optional<bool> v = OnOff(value);
        if (!v) return bad("on or off");
        if (error) error->clear();
        if (flag == "--network")
            out.network = *v;
        else
            out.adFill = *v;
        return true;
    }
    if (flag == "--today") {
        const std::optional<CalendarDate> day = CalendarDate::Parse(value);
        if (!day) return bad("a date as YYYY-MM-DD");
        if (error) error->clear();
        out.today = day;
        return true;
    }
    if (flag == "--platform") {
        if (value == "phone")
            out.platform = DevicePlatform::Phone;
        else if (value == "desktop")
            out.platform = DevicePlatform::Desktop;
        else
            return bad("phone or desktop");
        if (error) error->clear();
        return true;
    }
    return false;
}

std::string DeviceOptions::Usage() {
    return "  --network on|off   force network reachability (default: on while a network\n"
           "                     interface other than loopback is up)\n"
           "  --ad-fill on|off   whether the simulated ads service has ads to give\n"
           "                     (default: on)\n"
           "  --platform P       phone or desktop: the platform the game is told it runs\n"
           "                     on; desktop drops toasts and sharing (default: phone)\n"
           "  --today DATE       the local date as YYYY-MM-DD, for a clock that is wrong\n"
           "                     (default: the system clock's date)\n";
}

DesktopDevices::DesktopDevices(DeviceOptions opts, const WallClock* clock)
    : options(std::move(opts)) {
    // A variable that is set but empty still replaces the opener, which leaves no program to
    // start.
    if (const char* opener = std::getenv("LEXORA_URL_OPENER")) options.urlOpener = opener;
    const std::string locale = options.locale.empty() ? LocaleFromEnvironment() : options.locale;

    network = std::make_unique<DesktopNetwork>(options.network, options.reachability);
    DesktopRuntime::Options runtimeOptions;
    runtimeOptions.platform = options.platform;
    runtimeOptions.language = SystemLanguageFromLocale(locale);
    runtimeOptions.urlOpener = options.urlOpener;
    runtimeOptions.systemClipboard = options.systemClipboard;
    runtimeOptions.linkOpener = options.linkOpener;
    runtime = std::make_unique<DesktopRuntime>(std::move(runtimeOptions));
    ads = std::make_unique<DesktopAds>(*network, options.adFill);
    gameService = std::make_unique<DesktopGameService>(*network);
    // An empty folder must stay an empty path: joined with the name it would become a relative
    // path, and the reminders would land in the working directory.
    const std::filesystem::path file =
        options.dataDir.empty() ? std::filesystem::path() : options.dataDir / "notifications.json";
    notifications = std::make_unique<DesktopNotifications>(file, clock ? *clock : SystemClock());
    // The same clock that stamps the due times, so the seconds left that State works out are
    // measured on one time base.
    reminderClock = clock ? clock : &SystemClock();
    calendar = std::make_unique<DesktopCalendar>(options.today, clock);

    services.ads = ads.get();
    services.network = network.get();
    services.gameService = gameService.get();
    services.notifications = notifications.get();
    services.runtime = runtime.get();
    services.calendar = calendar.get();
}

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// full types to delete them.
DesktopDevices::~DesktopDevices() = default;

bool DesktopDevices::QuitRequested() const {
    return runtime->QuitRequested();
}

// Tests whether a video time exists, not its size, so a video at 0 seconds still pauses the game.
// BackKey checks the same three screens; one added here but not there would leave the game paused
// with a back key that nothing takes.
bool DesktopDevices::AppPaused() const {
    return ads->InterstitialShowing() || ads->VideoSecondsLeft().has_value() ||
           gameService->AchievementsShown();
}

bool DesktopDevices::BackKey() {
    // The one drawn on top goes first: the achievements list, then an ad.
    if (gameService->AchievementsShown()) {
        gameService->CloseAchievements();
        return true;
    }
    if (ads->InterstitialShowing()) {
        ads->CloseInterstitial();
        return true;
    }
    if (ads->VideoSecondsLeft()) {
        ads->CloseVideo();
        return true;
    }
    return false;
}

void DesktopDevices::Tick(float deltaSeconds) {
    lastTickSeconds = deltaSeconds;
    ads->Tick(deltaSeconds);
    runtime->CollectToasts();
    runtime->ReapOpeners();
}

// words[0] is not checked. A bad on/off value falls through to the general error, while a bad date
// gets its own. Once the network is set here, this command can switch it but not return it to the
// real interface state.
std::string DesktopDevices::Command(const std::vector<std::string_view>& words) {
    if (words.size() == 3) {
        const std::optional<bool> v = OnOff(words[2]);
        if (v && words[1] == "network") {
            network->Force(*v);
            return "ok";
        }
        if (v && words[1] == "fill") {
            ads->SetFill(*v);
            return "ok";
        }
        if (words[1] == "date") {
            const std::optional<CalendarDate> day = CalendarDate::Parse(words[2]);
            if (!day) return "error: device date expects a date as YYYY-MM-DD";
            calendar->Set(day);
            return "ok";
        }
    }
    return "error: expected: device network on|off, device fill on|off, device date YYYY-MM-DD";
}

// Both callbacks hold `this`, so the session must not call them after this object is gone.
void DesktopDevices::AddAutomation(AutomationSession& session) {
    session.AddCommand("device",
                       [this](const std::vector<std::string_view>& w) { return Command(w); });
    session.AddStateSection("device", [this] { return State(); });
}

nlohmann::json DesktopDevices::State() const {
    nlohmann::json j;
    j["network"] = network->IsReachable();
    j["fill"] = ads->Fill();
    j["platform"] = runtime->Platform() == DevicePlatform::Phone ? "phone" : "desktop";
    j["toasts"] = runtime->ToastHistory();
    j["banner"] = ads->BannerVisible();
    j["interstitial"] = ads->InterstitialShowing();
    // Rounded to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
    if (const auto left = ads->VideoSecondsLeft())
        j["video"] = {{"secondsLeft", std::round(static_cast<double>(*left) * 100) / 100}};
    else
        j["video"] = nullptr;
    nlohmann::json pending = nlohmann::json::array();
    const double now = reminderClock->NowMilliseconds();
    // Rounded to the nearest second: due at 1005600 with now at 1000000 gives 5.6, shown as 6; one
    // due in 400 ms shows 0.
    for (const ScheduledNotification& n : notifications->Pending())
        pending.push_back(
            {{"id", n.request.id},
             {"dueInSeconds", std::llround((static_cast<double>(n.dueAtMs) - now) / 1000)},
             {"title", n.request.title},
             {"body", n.request.message}});
    j["notifications"] = std::move(pending);
    if (const auto& clip = runtime->Clipboard())
        j["clipboard"] = *clip;
    else
        j["clipboard"] = nullptr;
    j["openedUrls"] = runtime->OpenedUrls();
    // The name stays empty until a sign-in succeeds, so null here means nobody is signed in.
    const std::string user = gameService->LocalUserName();
    if (user.empty())
        j["user"] = nullptr;
    else
        j["user"] = user;
    j["achievements"] = gameService->AchievementsShown();
    return j;
}

}  // namespace lexora
