/*
 * Checks how display settings go to a JSON file and come back, including when the file is missing
 * or damaged or when two games share it, and how changes are announced in memory. The fixture
 * gives each test its own folder, WriteRaw plants file contents by hand, and LogCapture shows
 * whether a load stayed quiet or warned. Save can also take the values a game started from, so
 * that it writes just that game's own changes over what the file holds now.
 */
#include "platform/engine/io/DisplaySettingsFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

class DisplaySettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep test runs at the same time apart; the removal below
        // clears what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() /
              ("lexora-display-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / DisplaySettingsFile::kFileName;
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, so the file is written out and closed before the next statement
    // reads it.
    void WriteRaw(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    fs::path dir, file;
};

TEST_F(DisplaySettingsFileTest, EverySettingSurvivesAReloadAndAMissingFileIsQuietlyTheDefaults) {
    DisplaySettingsFile display(file);
    {
        LogCapture log;
        EXPECT_EQ(display.Load(), DisplayValues{});
        EXPECT_TRUE(log.Lines().empty());
    }
    DisplayValues v;
    v.textSize = TextSize::Large;
    v.theme = Theme::Contrast;
    v.reducedMotion = true;
    v.fullscreen = true;
    // The negative x has to survive the round trip too, since a window may start left of the
    // origin.
    v.window = WindowPlacement{-20, 35, 600, 1000};
    ASSERT_TRUE(display.Save(v));
    EXPECT_EQ(display.Load(), v);
    v.theme = Theme::Dark;
    v.window.reset();
    ASSERT_TRUE(display.Save(v));
    // A new object does the reading, and the window that was reset must not come back from the
    // earlier save.
    EXPECT_EQ(DisplaySettingsFile(file).Load(), v);
    // What the file says, as a player editing it would read it.
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("\"theme\": \"dark\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"textSize\": \"large\""), std::string::npos) << text;
}

TEST_F(DisplaySettingsFileTest, ADamagedFileGivesTheDefaultsAndOneWarning) {
    // Each text is damaged in one way. The last is a single byte over the size limit.
    const std::vector<std::string> damaged = {
        "",
        "{\"theme\": \"dark\"",                // cut short
        "[\"dark\"]",                          // not an object
        "{\"theme\": \"sepia\"}",              // no such theme
        "{\"textSize\": 2}",                   // a number for a name
        "{\"reducedMotion\": \"yes\"}",        // a name for a flag
        "{\"window\": {\"x\": 1, \"y\": 2}}",  // no size
        "{\"window\": {\"x\": 1, \"y\": 2, \"width\": 0, \"height\": 9}}",
        std::string(DisplaySettingsFile::kMaxFileBytes + 1, ' '),  // too large to be ours
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 60));
        WriteRaw(text);
        // Made anew for each text, so the counts below start at zero.
        LogCapture log;
        EXPECT_EQ(DisplaySettingsFile(file).Load(), DisplayValues{});
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // An older file that lacks a setting keeps that one's default and is not damaged.
    WriteRaw("{\"theme\": \"contrast\"}");
    LogCapture log;
    DisplayValues expected;
    expected.theme = Theme::Contrast;
    EXPECT_EQ(DisplaySettingsFile(file).Load(), expected);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DisplaySettingsFileTest, TwoGamesOnOneFolderKeepWhatTheOtherChanged) {
    DisplaySettingsFile display(file);
    // There is no file yet, so both games start from the defaults; a and b are the bases their
    // saves are compared with.
    const DisplayValues a = display.Load(), b = display.Load();  // both start together
    DisplayValues aNow = a;
    aNow.theme = Theme::Dark;
    ASSERT_TRUE(display.Save(aNow, a));
    DisplayValues bNow = b;
    bNow.textSize = TextSize::Large;
    // bNow differs from its base b in the text size only, so that alone is written, and the dark
    // theme is taken from the file.
    const auto written = display.Save(bNow, b);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->theme, Theme::Dark) << "the other game's theme stays";
    EXPECT_EQ(written->textSize, TextSize::Large);
    EXPECT_EQ(display.Load(), *written);

    // A damaged file is kept aside before it is replaced.
    WriteRaw("{\"theme\": 7");
    LogCapture log;
    // The damaged text offers nothing to merge with, so the result is bNow as it stands: large
    // text and the default theme, not the dark one saved earlier.
    ASSERT_TRUE(display.Save(bNow, b));
    EXPECT_EQ(display.Load(), bNow);
    std::ifstream aside(dir / (std::string(DisplaySettingsFile::kFileName) + ".damaged"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "{\"theme\": 7");
}

TEST(DisplaySettingsTest, ChangesAreHeardOnceAndOnlyWhenSomethingDiffers) {
    DisplaySettings settings;
    int heard = 0;
    Subscription s = settings.OnChanged().Subscribe([&] { ++heard; });
    // Light is already the theme of fresh settings, so nothing changes and nobody is called.
    settings.SetTheme(Theme::Light);
    EXPECT_EQ(heard, 0);
    settings.SetTheme(Theme::Dark);
    settings.SetTextSize(TextSize::Large);
    settings.SetReducedMotion(true);
    settings.SetFullscreen(true);
    settings.SetFullscreen(true);
    // Five setters ran since the last check, but the second SetFullscreen(true) changed nothing,
    // which leaves four calls.
    EXPECT_EQ(heard, 4);
    EXPECT_FLOAT_EQ(settings.TextScale(), 1.3f);
    EXPECT_TRUE(settings.ReducedMotion());
}

}  // namespace
}  // namespace lexora
