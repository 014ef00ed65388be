/*
 * Checks that the notification schedule lives in a JSON file and outlasts the object that wrote
 * it. A test sends reminders through one DesktopNotifications, moves the manual clock, and often
 * builds a second object on the same path to see what really reached the disk. The file is also
 * shared between live objects, damaged field by field, replaced by a pipe or a folder, and written
 * by a child process that is killed mid-save. LogCapture counts the warnings, since a bad file
 * must be reported without stopping the game.
 */
#include "platform/device/desktop/DesktopNotifications.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/AtomicFile.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

class DesktopNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("lexora-notif-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "notifications.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The message mixes a dash, Japanese and Korean, so a round trip through the file also checks
    // that UTF-8 text survives.
    static NotificationRequest Reminder(int32_t id, int64_t delay) {
        NotificationRequest r;
        r.id = id;
        r.delaySeconds = delay;
        r.title = "Lexora";
        r.message = "Come back — ねこ 고양이";
        r.tickerText = "Lexora";
        r.largeIcon = "app_icon";
        return r;
    }
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // text is on disk before the next object reads it.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    fs::path dir, file;
    ManualWallClock clock{1.7e12};
};

TEST_F(DesktopNotificationsTest, ScheduleSurvivesARestartAndCancelAllEmptiesIt) {
    {
        DesktopNotifications n(file, clock);
        // Sent with the later one first, 14 days before 7, so the order checked below cannot come
        // from the order of sending.
        n.Send(Reminder(7, 1209600));
        n.Send(Reminder(3, 604800));
    }
    clock.Advance(60'000);
    DesktopNotifications again(file, clock);
    const auto pending = again.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].request.id, 3);  // soonest first
    // The due time is absolute and fixed when the reminder is sent: 1700000000000 + 604800000 =
    // 1700604800000. The minute that passed before the reload does not shift it.
    EXPECT_EQ(pending[0].dueAtMs, static_cast<int64_t>(1.7e12) + 604800'000);
    EXPECT_EQ(pending[1].request.message, "Come back — ねこ 고양이");
    EXPECT_EQ(pending[1].request.largeIcon, "app_icon");

    again.CancelAll();
    EXPECT_TRUE(again.Pending().empty());
    // A new object knows just what the file says, so this shows that the cancel was saved and not
    // merely applied in memory.
    EXPECT_TRUE(DesktopNotifications(file, clock).Pending().empty());
}

// Two games on one data folder share one schedule, as the apps of one phone share its scheduler:
// neither drops what the other scheduled, and a cancel is not undone by the other's next change.
TEST_F(DesktopNotificationsTest, TwoGamesOnOneFileShareOneSchedule) {
    // Both objects start from an empty schedule. A Send that wrote only its own object's list
    // would lose reminder 1 at b's turn and reminder 2 at a's second turn.
    DesktopNotifications a(file, clock), b(file, clock);
    a.Send(Reminder(1, 60));
    b.Send(Reminder(2, 60));
    a.Send(Reminder(3, 60));
    std::vector<int32_t> ids;
    for (const auto& n : DesktopNotifications(file, clock).Pending()) ids.push_back(n.request.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(a.Pending().size(), 3u) << "a reads what it wrote, b's included";

    b.CancelAll();
    // The last schedule a wrote held three reminders; writing that list back with the new one
    // would bring the cancelled ones to life again.
    a.Send(Reminder(4, 60));
    const auto pending = DesktopNotifications(file, clock).Pending();
    ASSERT_EQ(pending.size(), 1u) << "the cancelled ones stay cancelled";
    EXPECT_EQ(pending[0].request.id, 4);
}

TEST_F(DesktopNotificationsTest, DeliveredRemindersAreNoLongerPending) {
    DesktopNotifications n(file, clock);
    n.Send(Reminder(1, 10));
    n.Send(Reminder(2, 100));
    // Ten seconds is exactly the first delay, so this pins the boundary: a reminder whose due time
    // equals the current time counts as delivered.
    clock.Advance(10'000);  // the first is due now: delivered
    const auto pending = n.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].request.id, 2);
}

TEST_F(DesktopNotificationsTest, DamagedFileGivesAnEmptyScheduleAndOneWarning) {
    // A valid entry to mangle one field at a time.
    const std::string good =
        DesktopNotifications::Serialize({{Reminder(5, 60), 1'700'000'060'000}});
    // Swaps one piece of the good text. If the written format changes and the piece is not found,
    // the expectation names it before replace throws on the invalid position.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // Two numbers are chosen to catch a careless conversion: 4294967296 is 2^32 and would shrink
    // to id 0 in 32 bits, and 18446744073709551615 is 2^64 - 1 and would turn into -1 as a signed
    // 64-bit time.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"garbage", "\x01\xff not json"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"array", "[]"},
        {"no version", with("\"version\": 1", "\"v\": 1")},
        {"future version", with("\"version\": 1", "\"version\": 2")},
        {"list is not a list", "{\"version\": 1, \"notifications\": {}}"},
        {"id is text", with("\"id\": 5", "\"id\": \"5\"")},
        {"negative id", with("\"id\": 5", "\"id\": -5")},
        {"id too large", with("\"id\": 5", "\"id\": 4294967296")},
        {"due time overflows",
         with("\"dueAtMs\": 1700000060000", "\"dueAtMs\": 18446744073709551615")},
        {"title missing", with("\"title\"", "\"name\"")},
        {"sound not a flag", with("\"sound\": true", "\"sound\": 1")},
        {"colour not four numbers", with("\"smallIconColor\": [", "\"smallIconColor\": [7, ")},
        {"entry not an object", "{\"version\": 1, \"notifications\": [3]}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Write(text);
        // The capture has to exist before the object, because the file is read and the warning
        // given during construction.
        LogCapture log;
        DesktopNotifications n(file, clock);
        EXPECT_TRUE(n.Pending().empty());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // Each case finds the copy left by the one before, so comparing the bytes also shows that
        // the newest damaged file replaces it.
        std::ifstream aside(dir / "notifications.json.damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text)
            << "kept aside as it was";
        // The next change replaces the damaged file with a sound one, and says nothing more.
        n.Send(Reminder(9, 60));
        // The fresh object loads the file while the log is still captured, so the unchanged count
        // also proves that the new file reads without a warning.
        EXPECT_EQ(DesktopNotifications(file, clock).Pending().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
}

TEST_F(DesktopNotificationsTest, MissingFileIsQuietAndAFifoIsRefusedWithoutBlocking) {
    {
        LogCapture log;
        EXPECT_TRUE(DesktopNotifications(file, clock).Pending().empty());
        EXPECT_EQ(log.Lines().size(), 0u);
    }
    // Opening a pipe for reading normally waits for a writer. None exists here, so a plain open
    // would hang the test.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    LogCapture log;
    EXPECT_TRUE(DesktopNotifications(file, clock).Pending().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(DesktopNotificationsTest, AFailedSaveKeepsTheScheduleAndLogs) {
    fs::create_directories(file / "in-the-way");  // a folder where the file should be
    LogCapture log;
    DesktopNotifications n(file, clock);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // and it cannot be read either
    // Drops the warning from loading, so the count below covers the save alone.
    log.Clear();
    n.Send(Reminder(1, 60));
    EXPECT_EQ(n.Pending().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// A kill at any moment of a save leaves a file that reads as the old schedule or the new one.
TEST_F(DesktopNotificationsTest, KillDuringSavesLeavesOldOrNewFile) {
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child stays in its loop until it is killed. It must not return into the test
        // framework, where TearDown would delete the folder the parent is still using.
        if (child == 0) {
            Log::SetSink([](const LogLine&) {});
            DesktopNotifications n(file, clock);
            for (int32_t i = 0;; ++i) {
                // Cancelling first and then sending three keeps each schedule written at three
                // entries or fewer, which is the limit checked at the end.
                n.CancelAll();
                for (int32_t k = 0; k < 3; ++k) n.Send(Reminder(i * 3 + k, 60 + k));
            }
        }
        // The delay grows from 2 ms to 15.3 ms over the 20 rounds, so the kills land at different
        // points of a save.
        usleep(2000 + round * 700);
        // SIGKILL cannot be caught, so no cleanup runs in the child. Waiting for it makes sure
        // nothing writes any more when the file is read.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const FileRead read = ReadRegularFile(file, DesktopNotifications::kMaxFileBytes);
        if (read.status == FileRead::Status::Missing) continue;  // killed before the first save
        ASSERT_TRUE(read.Ok()) << read.error;
        const auto parsed = DesktopNotifications::ParseSchedule(read.text);
        ASSERT_TRUE(parsed.has_value()) << "round " << round << ": " << read.text;
        EXPECT_LE(parsed->size(), 3u);
    }
}

}  // namespace
}  // namespace lexora
