#include "services/Global.h"

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/device/Activity.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/GameService.h"
#include "platform/device/NotificationScheduler.h"
#include "platform/device/RuntimeBridge.h"
#include "platform/device/Toast.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {

namespace {

DeviceServices& Device() {
    static DeviceServices none;  // no services installed: every call below finds nothing to do
    DeviceServices* current = DeviceServices::Current();
    return current ? *current : none;
}

}  // namespace

void Global::Fields(Archive& ar) {
    Field(ar, "storeLink", storeLink);
    Field(ar, "storeWebLink", storeWebLink);
    Field(ar, "developerPageLink", developerPageLink);
    Field(ar, "notificationTitle", notificationTitle);
    Field(ar, "notificationBody", notificationBody);
}

void Global::Handlers(HandlerList& handlers) {
    handlers.Add("ShowAchievement", [this] { ShowAchievement(); });
    handlers.Add("ShareAndroidText", [this] { ShareAndroidText(); });
    handlers.Add("go_market", [this] { go_market(); });
    handlers.Add("go_developer", [this] { go_developer(); });
    handlers.Add("ScheduleCustom", [this] { ScheduleCustom(); });
    handlers.Add("CancelAll", [this] { CancelAll(); });
}

void Global::Start() {
    ConneterGoogle();
    // Every start replaces the pending reminders with a set counted from now.
    CancelAll();
    // The controller has read the switch by now; without one, the stored switch decides.
    int32_t pushAlert = 1;
    if (const WordSearchController* game = WordSearchController::TryInstance())
        pushAlert = game->IsPushAlert();
    else if (const PreferenceStore* prefs = GetEngine().Prefs())
        pushAlert = prefs->GetInt(PrefKey::IsPushAlert, 1);
    if (pushAlert == 1) ScheduleCustom();
}

void Global::ConneterGoogle() {
    // The game keeps no sign-in state and shows nothing either way.
    if (GameService* service = Device().gameService) service->Authenticate([](bool) {});
}

void Global::ShowAchievement() {
    Log::Info("ShowAchievement");
    if (DeviceServices::NetworkReachable()) {
        GameService* service = Device().gameService;
        if (!service) return;
        if (service->LocalUserName().empty()) ConneterGoogle();
        service->ShowAchievementsUI();  // without waiting for the sign-in
    } else if (DeviceServices::OnPhone()) {
        showToastOnUiThread(std::string(kUnconnected));
    }
}

std::string Global::ShareText() const {
    return "Lexora \r\n\r\n\r\n\r\nLet's play 'Word Search'! \r\n\r\n"
           "Download from Google Play for free.\r\n\r\n" +
           storeWebLink;
}

void Global::ShareAndroidText() {
    ShareTextOnPhone(ShareText());
}

void Global::ShareTextOnPhone(const std::string& text) {
    if (!DeviceServices::OnPhone()) return;
    Intent intent;
    intent.setAction(Intent::ACTION_SEND);
    intent.setType("text/plain");
    intent.putExtra(Intent::EXTRA_SUBJECT, "");
    intent.putExtra(Intent::EXTRA_TITLE, "");
    intent.putExtra(Intent::EXTRA_TEXT, text);
    // No chooser of our own: the phone offers one when several apps take the text.
    Device().runtime->CurrentActivity().startActivity(intent);
}

void Global::go_market() {
    if (DeviceServices::NetworkReachable()) {
        if (RuntimeBridge* runtime = Device().runtime) runtime->OpenUrl(storeLink);
    } else if (DeviceServices::OnPhone()) {
        showToastOnUiThread(std::string(kUnconnected));
    }
}

void Global::go_developer() {
    if (DeviceServices::NetworkReachable()) {
        if (RuntimeBridge* runtime = Device().runtime) runtime->OpenUrl(developerPageLink);
    } else if (DeviceServices::OnPhone()) {
        showToastOnUiThread(std::string(kUnconnected));
    }
}

void Global::MyShowToastMethod(const std::string& message) {
    if (DeviceServices::OnPhone()) showToastOnUiThread(message);
}

void Global::showToastOnUiThread(const std::string& message) {
    RuntimeBridge* runtime = Device().runtime;
    if (!runtime) return;
    Activity& activity = runtime->CurrentActivity();
    currentActivity = &activity;
    toastString = message;
    // The step carries its own copy of the message: a second request made before this one is
    // shown must not change what this one says. The activity lives for the whole run.
    activity.runOnUiThread([&activity, message] {
        Log::Info("Running on UI thread");
        ApplicationContext& context = activity.getApplicationContext();
        const std::string text(message);
        Toast::makeText(context, text, Toast::LENGTH_SHORT).show();
    });
}

void Global::ScheduleCustom() {
    NotificationScheduler* scheduler = Device().notifications;
    if (!scheduler) return;
    Random& random = GetEngine().Rand();
    for (const long long delay : kReminderDelays) {
        NotificationRequest request;
        request.id = random.Range(0, 2147483647);
        request.delaySeconds = delay;
        request.title = notificationTitle;
        request.message = notificationBody;
        request.tickerText = notificationTitle;
        request.sound = true;
        request.vibrate = false;
        request.lights = true;
        request.smallIcon = "bell";
        request.smallIconColor = {0, 0.5f, 0, 1};
        request.largeIcon = "app_icon";
        request.repeats = false;
        scheduler->Send(request);
    }
}

void Global::CancelAll() {
    if (NotificationScheduler* scheduler = Device().notifications) scheduler->CancelAll();
}

}  // namespace lexora
