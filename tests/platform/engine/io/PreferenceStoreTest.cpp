#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/io/DataDirectory.h"
#include "platform/engine/core/Log.h"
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
    EXPECT_FALSE(fs::exists(file.string() + ".tmp")) << "no temporary file left behind";
}

TEST_F(PreferenceStoreTest, ADamagedFileGivesTheDefaultsAndOneWarning) {
    PreferenceStore good(file);
    good.SetInt("Language", 2);
    good.SetInt("IsSound", 0);
    std::string sound;
    {
        std::ifstream in(file, std::ios::binary);
        sound.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string damaged[] = {
        "",                                 // empty
        sound.substr(0, sound.size() / 2),  // truncated
        sound.substr(0, sound.size() - 1),  // last byte lost
        [&] {
            std::string s = sound;
            s[s.find("=2") + 1] = '3';
            return s;
        }(),                    // flipped value
        "\x00\xff garbage \n",  // garbage
        "Language=1\n",         // no header, no seal
    };
    for (const std::string& text : damaged) {
        WriteRaw(text);
        LogCapture log;
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("Language", 100), 100);
        EXPECT_EQ(store.GetInt("IsSound", 1), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    fs::remove(file);
    LogCapture log;
    PreferenceStore missing(file);
    EXPECT_EQ(missing.GetInt("Language", 100), 100);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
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
}

}  // namespace
}  // namespace lexora
