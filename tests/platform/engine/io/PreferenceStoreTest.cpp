#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/io/DataDirectory.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("lexora-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "preferences.txt";
    }
    void TearDown() override { fs::remove_all(dir); }
    void WriteRaw(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    fs::path dir, file;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReloadAndDefaultsFillTheRest) {
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("Language", 100), 100);
        store.SetInt("Language", 1);
        store.SetInt("IsSound", 0);
        store.SetInt("GamePlayTotal", -2147483647 - 1);
        store.DeleteKey("IsSound");
    }
    LogCapture log;
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Language", 100), 1);
    EXPECT_FALSE(again.HasKey("IsSound"));
    EXPECT_EQ(again.GetInt("IsSound", 1), 1);
    EXPECT_EQ(again.GetInt("GamePlayTotal"), INT32_MIN);
    EXPECT_TRUE(log.Lines().empty());
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_TRUE(entry.path() == file || entry.path().extension() == ".lock")
            << "no temporary file left behind: " << entry.path();
}

// A damaged file is kept aside byte for byte before anything is written over it, and every line
// that still reads as a key with a number is kept; a missing file gives the defaults.
TEST_F(PreferenceStoreTest, ADamagedFileIsKeptAsideAndWhatStillReadsIsKept) {
    {
        PreferenceStore good(file);
        good.SetInt("Language", 2);
        good.SetInt("IsSound", 0);
    }
    std::string sound;
    {
        std::ifstream in(file, std::ios::binary);
        sound.assign(std::istreambuf_iterator<char>(in), {});
    }
    using Values = PreferenceStore::ValueMap;
    const struct {
        const char* what;
        std::string text;
        Values kept;
    } cases[] = {
        {"empty", "", {}},
        {"truncated", sound.substr(0, sound.find("Language")), {{"IsSound", 0}}},
        {"last byte lost", sound.substr(0, sound.size() - 1), {{"IsSound", 0}, {"Language", 2}}},
        {"flipped value",
         [&] {
             std::string s = sound;
             s[s.find("=2") + 1] = '3';
             return s;
         }(),
         {{"IsSound", 0}, {"Language", 3}}},
        {"garbage", "\x00\xff garbage \n=\n==5\nIsSound=1x\nIsSound=99999999999\n", {}},
        {"no header, no seal, by hand", "Language = 1\r\n", {{"Language", 1}}},
        {"newer format",
         "lexora-preferences 2\nLanguage=1\nIsSound:0\nend 2 00000000\n",
         {{"Language", 1}}},
    };
    const fs::path aside = dir / "preferences.txt.damaged";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw(c.text);
        fs::remove(aside);
        LogCapture log;
        PreferenceStore store(file);
        EXPECT_EQ(store.Values(), c.kept);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        const std::string what =
            c.text.starts_with("lexora-preferences 2") ? "is of a newer format" : "is damaged";
        EXPECT_EQ(log.Lines()[0].text,
                  "[PreferenceStore] The preference file " + file.string() + " " + what +
                      "; it is kept as preferences.txt.damaged and " +
                      std::to_string(c.kept.size()) + " of its settings are kept.");
        std::ifstream in(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);

        // The first write makes the file sound again and says nothing more.
        store.SetInt("GamePlayTotal", 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        PreferenceStore again(file);
        Values expected = c.kept;
        expected["GamePlayTotal"] = 1;
        EXPECT_EQ(again.Values(), expected);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    fs::remove(file);
    LogCapture log;
    PreferenceStore missing(file);
    EXPECT_EQ(missing.GetInt("Language", 100), 100);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// With rules, a damaged file keeps only the known keys, and every value read is brought into its
// key's range: a choice out of range reads as absent, a number is clamped.
TEST_F(PreferenceStoreTest, RulesKeepKnownKeysAndClampWhatIsRead) {
    using Merge = PreferenceRule::Merge;
    const std::vector<PreferenceRule> rules = {{"choice", Merge::Latest, 0, 2},
                                               {"best", Merge::Highest, 0, 29},
                                               {"count", Merge::Counter, 0, 1000}};
    using Values = PreferenceStore::ValueMap;
    const struct {
        Values stored, read;
    } cases[] = {
        {{{"choice", 2}, {"best", 29}, {"count", 1000}},
         {{"choice", 2}, {"best", 29}, {"count", 1000}}},
        {{{"choice", 3}, {"best", 30}, {"count", 1001}}, {{"best", 29}, {"count", 1000}}},
        {{{"choice", -1}, {"best", -5}, {"count", INT32_MIN}}, {{"best", 0}, {"count", 0}}},
        // A sound file keeps a key it does not know (a newer game may have written it).
        {{{"other", 7}}, {{"other", 7}}},
    };
    for (const auto& c : cases) {
        WriteRaw(PreferenceStore::Serialize(c.stored));
        EXPECT_EQ(PreferenceStore(file, rules).Values(), c.read);
    }
    WriteRaw("choice=1\nother=7\nbest=99\nend");
    LogCapture log;
    EXPECT_EQ(PreferenceStore(file, rules).Values(), (Values{{"choice", 1}, {"best", 29}}));
}

// Two games on one file, each loaded before the other wrote: each write keeps what the other
// stored, and each key's own change meets the other's by its rule.
TEST_F(PreferenceStoreTest, TwoStoresOnOneFileMergeByEachKeysRule) {
    using Merge = PreferenceRule::Merge;
    const std::vector<PreferenceRule> rules = {{"choice", Merge::Latest},
                                               {"other choice", Merge::Latest},
                                               {"best", Merge::Highest},
                                               {"count", Merge::Counter}};
    {
        PreferenceStore first(file, rules);
        first.SetInt("count", 10);
        first.SetInt("best", 3);
        first.SetInt("choice", 0);
        first.SetInt("other choice", 0);
    }
    PreferenceStore a(file, rules), b(file, rules);
    a.SetInt("best", 7);
    a.SetInt("count", a.GetInt("count") + 1);
    a.SetInt("choice", 1);
    b.SetInt("count", b.GetInt("count") + 1);  // b's game and a's game: 12
    b.SetInt("best", 5);                       // lower than what a stored: the record stays 7
    b.SetInt("other choice", 2);               // b's own change; a's "choice" stays
    EXPECT_EQ(b.Values(), (PreferenceStore::ValueMap{
                              {"best", 7}, {"choice", 1}, {"count", 12}, {"other choice", 2}}))
        << "b reads what it merged";
    a.SetInt("choice", 2);  // a's last change wins for the key it changed
    a.DeleteKey("count");
    PreferenceStore c(file, rules);
    EXPECT_EQ(c.Values(),
              (PreferenceStore::ValueMap{{"best", 7}, {"choice", 2}, {"other choice", 2}}));
}

// Four games count games played at once, as fast as they can: not one game is lost (each
// read-merge-write holds the lock).
TEST_F(PreferenceStoreTest, CountersOfGamesAtOnceAddUp) {
    const std::vector<PreferenceRule> rules = {{"count", PreferenceRule::Merge::Counter}};
    constexpr int kWriters = 4, kEach = 50;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store(file, rules);
            for (int i = 0; i < kEach; ++i) store.SetInt("count", store.GetInt("count") + 1);
            ::_exit(0);
        }
        writers.push_back(child);
    }
    for (pid_t child : writers) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(PreferenceStore(file, rules).GetInt("count"), kWriters * kEach);
}

TEST_F(PreferenceStoreTest, BadKeysAreRefusedWithAnError) {
    PreferenceStore store(file);
    LogCapture log;
    store.SetInt("", 1);
    store.SetInt("a=b", 1);
    store.SetInt("line\nbreak", 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(store.Values().empty());
}

// A child process writes a counter under two keys, over and over, and is killed at a random
// moment. The file must always read back whole: some earlier state, never a mix or a wreck.
TEST_F(PreferenceStoreTest, KillingTheWriterAtAnyMomentLeavesACompleteEarlierState) {
    std::mt19937 rng(1234);
    int lastSeen = -1;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store(file);
            for (int i = store.GetInt("b", 0) + 1;; ++i) {
                store.SetInt("a", i);
                store.SetInt("b", i);
            }
        }
        // Up to 30 ms: long enough for a slow disk to finish some writes, short enough to land
        // mid-write.
        ::usleep(std::uniform_int_distribution<int>(500, 30000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        PreferenceStore store(file);
        if (!fs::exists(file)) continue;  // killed before the first write finished
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "round " << round;
        const int a = store.GetInt("a", 0), b = store.GetInt("b", 0);
        EXPECT_TRUE(a == b || a == b + 1) << "round " << round << ": a=" << a << " b=" << b;
        EXPECT_GE(b, lastSeen) << "a state never goes backwards";
        lastSeen = b;
    }
    EXPECT_GT(lastSeen, 0) << "the writer got some writes done";
}

// Whatever sits at the preference path that is not a sane file gives the defaults and one warning
// that says what is wrong, and never blocks start-up.
TEST_F(PreferenceStoreTest, SomethingOtherThanAFileGivesTheDefaultsAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "not a regular file"},
        {"directory", [&] { fs::create_directory(file); }, "not a regular file"},
        {"endless device", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
        {"huge file",
         [&] {
             std::ofstream out(file, std::ios::binary);
             out << std::string(3 << 20, 'x');
         },
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        fs::remove_all(file);
        c.make();
        LogCapture log;
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("Language", 100), 100) << c.what;
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.what;
        EXPECT_EQ(log.Lines()[0].text, "[PreferenceStore] The preference file " + file.string() +
                                           " cannot be read (" + c.reason +
                                           "); using the defaults.")
            << c.what;
    }
}

// A writer killed before its rename leaves a temporary file; a later write sweeps old ones and
// leaves a young one alone (it may be another window's write in progress).
TEST_F(PreferenceStoreTest, ALaterWriteSweepsOldTemporaryFiles) {
    const fs::path old = dir / "preferences.txt.tmp.AAAAAA",
                   young = dir / "preferences.txt.tmp.BBBBBB";
    std::ofstream(old) << "half";
    std::ofstream(young) << "half";
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
    PreferenceStore store(file);
    store.SetInt("IsSound", 0);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young));
}

// Two game windows write the same file at once: each write goes through its own temporary file,
// so whatever moment they are killed at, the file reads back whole.
TEST_F(PreferenceStoreTest, WritersAtOnceNeverPublishADamagedFile) {
    std::mt19937 rng(99);
    for (int round = 0; round < 30; ++round) {
        std::vector<pid_t> writers;
        for (int w = 0; w < 4; ++w) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                PreferenceStore store(file);
                for (int i = 1;; ++i) store.SetInt("w" + std::to_string(w), i);
            }
            writers.push_back(child);
        }
        ::usleep(std::uniform_int_distribution<int>(2000, 20000)(rng));
        for (pid_t child : writers) ::kill(child, SIGKILL);
        for (pid_t child : writers) ::waitpid(child, nullptr, 0);
        if (!fs::exists(file)) continue;
        LogCapture log;
        PreferenceStore store(file);
        EXPECT_EQ(log.Lines().size(), 0u) << "round " << round << ": " << fs::file_size(file);
    }
}

TEST(DataDirectoryTest, TheFlagBeatsTheEnvironmentWhichBeatsTheHomeFolder) {
    const fs::path base = fs::temp_directory_path() / ("lexora-dd-" + std::to_string(::getpid()));
    ::setenv("LEXORA_DATA_DIR", (base / "env").c_str(), 1);
    EXPECT_EQ(DataDirectory::Resolve((base / "flag").string()), base / "flag");
    EXPECT_TRUE(fs::is_directory(base / "flag"));
    EXPECT_EQ(DataDirectory::Resolve(""), base / "env");
    ::unsetenv("LEXORA_DATA_DIR");
    ::setenv("XDG_DATA_HOME", (base / "xdg").c_str(), 1);
    EXPECT_EQ(DataDirectory::Resolve(""), base / "xdg" / "lexora");
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(base);

    // With no HOME either, the account's own home folder, not the folder the game was started in.
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    ::unsetenv("HOME");
    passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(DataDirectory::Choose(""), fs::path(account->pw_dir) / ".local" / "share" / "lexora");
    if (home) ::setenv("HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace lexora
