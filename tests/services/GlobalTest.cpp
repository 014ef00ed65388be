/*
 * Drives Global against the desktop device services and reads back what they recorded: reminders,
 * clipboard, opened links, sign-ins and toasts. StartGlobal fills in the links and texts before
 * running the first frame, because the component's start schedules the reminders from them.
 * Calling Start again within a test makes a new run: the engine, the devices and the earlier
 * Global are gone, while the data folder and the manual clock carry over.
 */
#include "services/Global.h"

#include <set>

#include "DeviceServicesFixture.h"
#include "game/GameNumbers.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// In seconds. The manual clock counts milliseconds, hence the factor of 1000 wherever it is
// advanced.
constexpr int64_t kDay = 86400;

class GlobalTest : public DeviceServicesFixture {
  protected:
    Global& StartGlobal() {
        Global& g = Add<Global>();
        g.storeLink = "market://details?id=com.lexora.wordsearch";
        g.storeWebLink = "https://example.org/lexora";
        g.developerPageLink = "https://example.org/maker";
        g.notificationTitle = "Lexora";
        g.notificationBody = "Words are waiting.";
        Run(kFrame);  // Start
        return g;
    }
    // Pending reminders as (days from now, title, body).
    std::vector<int64_t> DueDays() {
        std::vector<int64_t> days;
        // The difference in milliseconds becomes whole seconds, so a reminder a week away gives
        // 604800, which is 7 * kDay.
        for (const auto& n : devices->Notifications().Pending())
            days.push_back((n.dueAtMs - static_cast<int64_t>(clock.NowMilliseconds())) / 1000);
        return days;
    }
};

TEST_F(GlobalTest, EveryStartReplacesTheRemindersWithThreeCountedFromThatStart) {
    Start();
    StartGlobal();
    EXPECT_EQ(DueDays(), (std::vector<int64_t>{7 * kDay, 14 * kDay, 28 * kDay}));
    std::set<int32_t> ids;
    for (const auto& n : devices->Notifications().Pending()) {
        const NotificationRequest& r = n.request;
        ids.insert(r.id);
        EXPECT_GE(r.id, 0);
        EXPECT_EQ(r.title, "Lexora");
        EXPECT_EQ(r.message, "Words are waiting.");
        EXPECT_EQ(r.tickerText, "Lexora");
        EXPECT_TRUE(r.sound && r.lights && !r.vibrate && !r.repeats);
        EXPECT_EQ(r.largeIcon, "app_icon");
        EXPECT_EQ(r.smallIconColor.g, 0.5f);
    }
    // The set drops duplicates, so a size of three means that the reminders have distinct ids.
    EXPECT_EQ(ids.size(), 3u);

    // A day later the app starts again: still three, now counted from the second start.
    clock.Advance(kDay * 1000.0);
    Start();
    StartGlobal();
    // Reminders left from the first start would show up here as 6, 13 and 27 days.
    EXPECT_EQ(DueDays(), (std::vector<int64_t>{7 * kDay, 14 * kDay, 28 * kDay}));
}

TEST_F(GlobalTest, PushAlertSwitchCancelsAndReschedules) {
    Start();
    Global& g = StartGlobal();
    g.CancelAll();  // the switch turned off
    EXPECT_TRUE(DueDays().empty());
    // Moves the clock so that the two possible bases differ: counted from the start, the reminders
    // would now be 4, 11 and 25 days away.
    clock.Advance(3 * kDay * 1000.0);
    g.ScheduleCustom();  // and on again: counted from this moment
    EXPECT_EQ(DueDays(), (std::vector<int64_t>{7 * kDay, 14 * kDay, 28 * kDay}));

    // With the switch stored off, a start leaves nothing pending.
    prefs->SetInt(PrefKey::IsPushAlert, 0);
    // Start replaces the preference store with a new one on the same file, so the stored 0 reaches
    // the next run through the disk.
    Start();
    StartGlobal();
    EXPECT_TRUE(DueDays().empty());
}

TEST_F(GlobalTest, ShareTextAndClipboard) {
    Start();
    Global& g = StartGlobal();
    const std::string expected =
        "Lexora \r\n\r\n\r\n\r\nLet's play 'Word Search'! \r\n\r\n"
        "Download from Google Play for free.\r\n\r\nhttps://example.org/lexora";
    // The text ends with the web link, not the market link that go_market opens.
    EXPECT_EQ(g.ShareText(), expected);
    g.ShareAndroidText();
    EXPECT_EQ(devices->Runtime().Clipboard(), expected);

    Start(DevicePlatform::Desktop);
    Global& desktop = StartGlobal();
    desktop.ShareAndroidText();  // not a phone: no share at all
    EXPECT_FALSE(devices->Runtime().Clipboard());
}

TEST_F(GlobalTest, NetworkChecksOfLinksAchievementsAndToasts) {
    struct Case {
        const char* name;
        bool network;
        DevicePlatform platform;
        std::vector<std::string> urls;
        std::vector<std::string> toasts;
        bool achievements;
    };
    const std::string unconnected = "Unconnected to the network.";
    // Each of the three calls checks the network for itself, so an offline phone shows the toast
    // three times. An offline desktop does nothing visible, because toasts are for phones.
    const std::vector<Case> cases = {
        {"online phone",
         true,
         DevicePlatform::Phone,
         {"market://details?id=com.lexora.wordsearch", "https://example.org/maker"},
         {},
         true},
        {"offline phone",
         false,
         DevicePlatform::Phone,
         {},
         {unconnected, unconnected, unconnected},
         false},
        {"offline desktop", false, DevicePlatform::Desktop, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.platform);
        Global& g = StartGlobal();
        SetNetwork(c.network);
        // Counted after the start, which makes a sign-in attempt of its own, so the later
        // comparison covers just the three calls.
        const int attempts = devices->Game().SignInAttempts();
        g.go_market();
        g.go_developer();
        g.ShowAchievement();
        EXPECT_EQ(devices->Runtime().OpenedUrls(), c.urls);
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(devices->Game().AchievementsShown(), c.achievements);
        if (!c.network) {
            EXPECT_EQ(devices->Game().SignInAttempts(), attempts);  // no sign-in offline
        }
    }
}

TEST_F(GlobalTest, AchievementsSignInFirstWhenNobodyIsSignedIn) {
    Start();
    SetNetwork(false);
    Global& g = StartGlobal();  // the start's sign-in fails offline
    EXPECT_EQ(devices->Game().LocalUserName(), "");
    SetNetwork(true);
    LogCapture log;
    g.ShowAchievement();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ShowAchievement"));
    // The failed attempt at the start and the one ShowAchievement makes before it opens the list.
    EXPECT_EQ(devices->Game().SignInAttempts(), 2);
    EXPECT_NE(devices->Game().LocalUserName(), "");
    EXPECT_TRUE(devices->Game().AchievementsShown());
}

TEST_F(GlobalTest, ToastsShowOnAPhoneOnly) {
    Start();
    Global& g = StartGlobal();
    g.MyShowToastMethod("There is no hints");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"There is no hints"});
    // The component also keeps the text of the message it was asked to show.
    EXPECT_EQ(g.toastString, "There is no hints");

    Start(DevicePlatform::Desktop);
    Global& desktop = StartGlobal();
    desktop.MyShowToastMethod("There is no hints");
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace lexora
