// Starting the app: the game's scene by default, loading without a single error line, and the
// command line refusing what it cannot use with one clear message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"

namespace lexora {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AppStartTest, StartsOnTheGameSceneOrStopsWithOneClearMessage) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;  // in standard error; empty: no error line at all
    };
    const Case cases[] = {
        {{"--frames", "30"}, 0, ""},
        {{"--frames", "5", "--network", "off", "--ad-fill", "off", "--platform", "desktop"}, 0, ""},
        {{"--network", "maybe"}, 2, "lexora: --network expects on or off, not \"maybe\""},
        {{"--platform"}, 2, "lexora: --platform expects phone or desktop, not \"\""},
        {{"--bogus"}, 2, "lexora: unknown option --bogus (see --help)"},
        {{"--scene", "nosuch"}, 1, "[error] [SceneLoader]"},
        {{"--assets", LEXORA_SOURCE_DIR "/assets", "--frames", "5"}, 0, ""},
        {{"--assets"}, 2, "lexora: --assets needs a folder"},
        {{"--assets", "/nonexistent"},
         1,
         "[error] [AssetDirectory] No game files in /nonexistent, given with --assets (fonts.json "
         "and a scene folder)"},
    };
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("lexora-start-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        AppProcess app(args, (dir / "stderr.txt").string());
        ASSERT_TRUE(app.Started());
        EXPECT_EQ(app.Finish(), c.exitCode);
        const std::string err = ReadAll(dir / "stderr.txt");
        if (c.message.empty())
            EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
        else
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    std::filesystem::remove_all(dir);
}

// A font named by fonts.json that is there but does not open stops start-up with one message
// naming it, as a missing one does: the game's other files as they are, fonts.json changed.
TEST(AppStartTest, AFontThatDoesNotOpenStopsStartUpNamingTheFile) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("lexora-font-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    for (const auto& entry : fs::directory_iterator(fs::path(LEXORA_SOURCE_DIR) / "assets"))
        if (entry.path().filename() != "fonts.json")
            fs::create_symlink(entry.path(), dir / "assets" / entry.path().filename());
    std::string fonts = ReadAll(fs::path(LEXORA_SOURCE_DIR) / "assets" / "fonts.json");
    const std::string japanese = R"("face": 0, "bold": "japanese_bold")";
    ASSERT_NE(fonts.find(japanese), std::string::npos);
    fonts.replace(fonts.find(japanese), japanese.size(), R"("face": 99, "bold": "japanese_bold")");
    std::ofstream(dir / "assets" / "fonts.json") << fonts;

    AppProcess app({"--headless", "--data-dir", (dir / "data").string(), "--assets",
                    (dir / "assets").string()},
                   (dir / "stderr.txt").string());
    ASSERT_TRUE(app.Started());
    EXPECT_EQ(app.Finish(), 1);
    const std::string err = ReadAll(dir / "stderr.txt");
    EXPECT_NE(err.find("[error] [FontCatalog] Cannot open the font file "
                       "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc (face 99): "),
              std::string::npos)
        << err;
    size_t errors = 0;
    for (size_t at = err.find("[error]"); at != std::string::npos; at = err.find("[error]", at + 1))
        ++errors;
    EXPECT_EQ(errors, 1u) << err;
    fs::remove_all(dir);
}

// A windowed start with no display ends at once with one clear error, instead of running flat
// out on a window nobody sees; with no sound card, sound is off in one line of ours and none of
// the sound library's own.
TEST(AppStartTest, AWindowedStartWithNoDisplayStopsWithOneMessage) {
    namespace fs = std::filesystem;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
        ::unsetenv(name);
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("lexora-nodisplay-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    AppProcess app({"--data-dir", (dir / "data").string()}, (dir / "stderr.txt").string());
    ASSERT_TRUE(app.Started());
    bool ended = false;
    for (int i = 0; i < 400 && !ended; ++i) {
        siginfo_t info{};
        ended = ::waitid(P_PID, static_cast<id_t>(app.Pid()), &info, WEXITED | WNOHANG | WNOWAIT) ==
                    0 &&
                info.si_pid == app.Pid();
        if (!ended) ::usleep(50000);
    }
    if (!ended) {
        app.Kill();
        FAIL() << "still running after 20 seconds";
    }
    EXPECT_EQ(app.Finish(), 1);
    const std::string err = ReadAll(dir / "stderr.txt");
    EXPECT_NE(err.find("[error] [Window] No display to open a window on (neither DISPLAY nor "
                       "WAYLAND_DISPLAY is set); run with --headless to play without one"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("[error]"), err.rfind("[error]")) << "one error: " << err;
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    fs::remove_all(dir);
}

// A child the game looks up by name while it runs, renamed in the scene, stops start-up with the
// loader's one message naming it, instead of a pause button that never hides or a switch that
// never shows.
TEST(AppStartTest, AChildTheGameLooksUpRenamedInTheSceneStopsStartUp) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(LEXORA_SOURCE_DIR) / "assets";
    for (const std::string name : {"Btn_Pause", "Btn_Skip", "Text_Go", "Hand", "On"}) {
        SCOPED_TRACE(name);
        const fs::path dir =
            fs::path(::testing::TempDir()) / ("lexora-rename-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "assets");
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "scene")
                fs::create_symlink(entry.path(), dir / "assets" / entry.path().filename());
        fs::copy(source / "scene", dir / "assets" / "scene", fs::copy_options::recursive);
        const std::string authored = "\"name\": \"" + name + "\"";
        bool renamed = false;
        for (const auto& entry : fs::recursive_directory_iterator(dir / "assets" / "scene")) {
            if (renamed || !entry.is_regular_file()) continue;
            std::string text = ReadAll(entry.path());
            if (const size_t at = text.find(authored); at != std::string::npos) {
                text.replace(at, authored.size(), "\"name\": \"" + name + "_renamed\"");
                std::ofstream(entry.path()) << text;
                renamed = true;
            }
        }
        ASSERT_TRUE(renamed);
        AppProcess app({"--headless", "--frames", "1", "--data-dir", (dir / "data").string(),
                        "--assets", (dir / "assets").string()},
                       (dir / "stderr.txt").string());
        ASSERT_TRUE(app.Started());
        EXPECT_EQ(app.Finish(), 1);
        const std::string err = ReadAll(dir / "stderr.txt");
        const size_t at = err.find("[error] [SceneLoader] ");
        ASSERT_NE(at, std::string::npos) << err;
        const std::string line = err.substr(at, err.find('\n', at) - at);
        EXPECT_NE(line.find(name + "\""), std::string::npos) << line;  // "Hand" or .../Hand"
        EXPECT_EQ(at, err.rfind("[error]")) << "one error: " << err;
        fs::remove_all(dir);
    }
}

// The version is the build's project version, the one the package is named by.
TEST(AppStartTest, VersionPrintsTheProjectVersion) {
    FILE* out = popen((AppProcess::BinaryPath() + " --version").c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, out)) text.append(buf, n);
    EXPECT_EQ(pclose(out), 0);
    EXPECT_EQ(text, "lexora " LEXORA_VERSION "\n");
}

}  // namespace
}  // namespace lexora
