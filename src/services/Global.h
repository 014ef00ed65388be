// The game's way to the phone: sign-in and the achievements list, sharing the invitation, the
// store pages, toasts and the reminder notifications.
#pragma once

#include <string>
#include <string_view>

#include "game/SingletonComponent.h"

namespace lexora {

class Activity;

class Global final : public SingletonComponent<Global> {
  public:
    static constexpr std::string_view kTypeName = "Global";

    std::string toastString;              // the text of the latest toast request
    Activity* currentActivity = nullptr;  // non-owning: the runtime's, taken per toast

    // Authored settings.
    std::string storeLink;          // opens this game's page in the store app
    std::string storeWebLink;       // the store page on the web, for the invitation text
    std::string developerPageLink;  // the maker's page in the store
    std::string notificationTitle;
    std::string notificationBody;

    static constexpr std::string_view kUnconnected = "Unconnected to the network.";
    // The reminders: 7, 14 and 28 days after the last start.
    static constexpr long long kReminderDelays[3] = {604800, 1209600, 2419200};

    void Fields(Archive& ar) override;
    void Handlers(HandlerList& handlers) override;
    void Start() override;

    void ConneterGoogle();
    void ShowAchievement();
    void ShareAndroidText();
    // Shares `text` the same way (the daily result).
    void ShareTextOnPhone(const std::string& text);
    void go_market();
    void go_developer();
    void MyShowToastMethod(const std::string& message);
    void showToastOnUiThread(const std::string& message);
    void ScheduleCustom();
    void CancelAll();

    // The invitation that ShareAndroidText sends.
    std::string ShareText() const;
};

}  // namespace lexora
