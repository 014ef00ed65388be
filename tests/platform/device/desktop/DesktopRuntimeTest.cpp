/*
 * Checks what the desktop runtime does with a locale name, a link and a shared text. A link is
 * first turned into a web address or refused by DesktopUrlFor, then handed to a separate opener
 * program, whose exit is collected later by ReapOpeners. The tests put a small recording script in
 * the opener's place and read back the arguments it received. Sharing goes through an Intent to
 * the current activity and ends on the clipboard with a toast.
 */
#include "platform/device/desktop/DesktopRuntime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device/Intent.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

namespace fs = std::filesystem;

DesktopRuntime::Options WithOpener(std::string opener) {
    DesktopRuntime::Options o;
    o.urlOpener = std::move(opener);
    return o;
}

TEST(SystemLanguageFromLocale, ReadsTheLanguagePart) {
    // The language part is compared as a whole: "kok" and "jam" begin with the letters of Korean
    // and Japanese but are other languages, so a prefix match would fail here.
    const std::vector<std::pair<std::string, SystemLanguage>> cases = {
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"ko", SystemLanguage::Korean},
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ja", SystemLanguage::Japanese},
        {"en_US.UTF-8", SystemLanguage::Other},
        {"C", SystemLanguage::Other},
        {"", SystemLanguage::Other},
        {"kok_IN", SystemLanguage::Other},
        {"jam", SystemLanguage::Other},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(SystemLanguageFromLocale(locale), expected) << locale;
}

TEST(DesktopUrlFor, OpensWebAndStoreLinksAndRefusesAnythingElse) {
    // Store links are rewritten by path: "details" goes under store/apps, "search" directly under
    // store, and the query is kept as it is. Of the refused ones, "\x7f" is a control character,
    // "1http" is not an accepted scheme, and "market:details" lacks the two slashes.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"http://example.org", "http://example.org"},
        {"market://details?id=com.lexora.wordsearch",
         "https://play.google.com/store/apps/details?id=com.lexora.wordsearch"},
        {"market://search?q=pub:Lexora", "https://play.google.com/store/search?q=pub:Lexora"},
        {"", std::nullopt},
        {"-n", std::nullopt},  // would read as an option of the opener
        {"--help=https://x", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"https://x.org/a b", std::nullopt},        // a space
        {"https://x.org/a\nrm -rf", std::nullopt},  // a line break
        {"https://x.org/\x7f", std::nullopt},
        {"1http://x", std::nullopt},
        {"market:details", std::nullopt},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(DesktopRuntime::DesktopUrlFor(url), expected) << url;
}

class OpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name holds the process id but no test name, so the tests of one process reuse
        // it one after another. Clearing it keeps an old "args" file from being taken for a new
        // result.
        dir = fs::temp_directory_path() / ("lexora-opener-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Records how many arguments it got and each one on its own line.
        opener = dir / "record-opener";
        const std::string args = (dir / "args").string();
        // The script writes to a temporary name and then renames it. WaitForArgs takes the file's
        // existence as the sign that it is complete, and could otherwise read it half written.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + args +
                                     ".tmp\" && mv \"" + args + ".tmp\" \"" + args + "\"\n";
        fs::permissions(opener, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string WaitForArgs() {
        // The opener is a process of its own, so its result arrives later. The wait ends after 500
        // tries of 10 ms, about 5 s; the text is then empty and the caller's comparison fails
        // instead of hanging.
        for (int i = 0; i < 500 && !fs::exists(dir / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir, opener;
};

TEST_F(OpenerTest, TheLinkIsOneArgumentAndNoShellReadsIt) {
    DesktopRuntime runtime(WithOpener(opener.string()));
    // Every character here is allowed in a link, but a shell would act on it: ${IFS} stands for a
    // blank, so touch would create the "pwned" file. The link itself contains no space, because
    // such a link is refused before the opener starts.
    const std::string url =
        "https://example.org/$(touch${IFS}" + (dir / "pwned").string() + ")`id`;|&*";
    runtime.OpenUrl(url);
    // The leading 1 is the number of arguments, so a link split in two would show even if its text
    // were all there.
    EXPECT_EQ(WaitForArgs(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_EQ(runtime.OpenedUrls(), std::vector<std::string>{url});
}

TEST_F(OpenerTest, WithNoOpenerALinkIsRecordedAndNothingStarts) {
    DesktopRuntime runtime(WithOpener(""));
    LogCapture log;
    runtime.OpenUrl("market://details?id=com.lexora.wordsearch");
    // The history keeps the store link as the game gave it, not the web address made from it.
    EXPECT_EQ(runtime.OpenedUrls(),
              std::vector<std::string>{"market://details?id=com.lexora.wordsearch"});
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(fs::exists(dir / "args"));
}

TEST_F(OpenerTest, MissingOrFailingOpenerOrBadLinkGivesALogLine) {
    {
        // A program that cannot be started is noticed inside OpenUrl itself, so the error is
        // checked at once and the link is not recorded as opened.
        DesktopRuntime runtime(WithOpener((dir / "no-such-opener").string()));
        LogCapture log;
        runtime.OpenUrl("https://example.org");
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(runtime.OpenedUrls().empty());
    }
    {
        // This program starts properly and then exits with code 1, which shows only once it has
        // ended. ReapOpeners is therefore called repeatedly, for about 3 s at most.
        DesktopRuntime runtime(WithOpener("false"));
        LogCapture log;
        runtime.OpenUrl("https://example.org");
        for (int i = 0; i < 300 && log.Count(LogLevel::Warning) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            runtime.ReapOpeners();
        }
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning,
                         "[DesktopRuntime] The link opener \"false\" failed with exit code 1."));
    }
    {
        DesktopRuntime runtime(WithOpener(opener.string()));
        LogCapture log;
        runtime.OpenUrl("-x");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(runtime.OpenedUrls().empty());
        EXPECT_FALSE(fs::exists(dir / "args"));
    }
}

TEST(DesktopRuntime, SharingPutsTheTextOnTheClipboardAndSaysSo) {
    // Declared before the runtime because the callback holds a reference to it and must not
    // outlive it.
    std::string system;
    DesktopRuntime::Options options;
    options.systemClipboard = [&](const std::string& t) { system = t; };
    DesktopRuntime runtime(options);
    Intent intent;
    intent.setAction(Intent::ACTION_SEND);
    intent.setType("text/plain");
    intent.putExtra(Intent::EXTRA_TEXT, "come and play");
    runtime.CurrentActivity().startActivity(intent);
    EXPECT_EQ(runtime.Clipboard(), "come and play");
    EXPECT_EQ(system, "come and play");
    EXPECT_EQ(runtime.ToastHistory(),
              std::vector<std::string>{"Copied the invitation to the clipboard."});

    // An action other than sending is not carried out: it gives one warning and leaves the
    // clipboard as it was.
    Intent other;
    other.setAction("action.VIEW");
    LogCapture log;
    runtime.CurrentActivity().startActivity(other);
    EXPECT_EQ(runtime.Clipboard(), "come and play");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace lexora
