// The automation interface fed what a broken script or a hostile user sends: every line gets
// exactly one answer, and the game keeps running and answering afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "AppProcess.h"

namespace lexora {
namespace {

TEST(HostileInputTest, EveryLineGetsOneAnswerAndTheGameKeepsRunning) {
    const auto dir = std::filesystem::path(::testing::TempDir()) /
                     ("lexora-hostile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    AppProcess app({"--headless", "--automation", "--data-dir", (dir / "data").string()},
                   (dir / "stderr.txt").string());
    ASSERT_TRUE(app.Started());

    std::vector<std::string> lines = {
        "",
        " \t \r",
        std::string(1 << 20, 'a'),                   // a megabyte of one word
        "press " + std::string(100000, '9') + " 1",  // a number with a hundred thousand digits
        "press nan nan",
        "press inf -inf",
        "move -nan 3",
        "release 1e308 1e308",
        "press 1e400 0",
        "press -0 -0",
        "release 1e-320 5",
        "wait 1e308",
        "wait nan",
        "wait -inf",
        "frames 99999999999999999999999",
        "frames 1e7",
        "frames -0",
        "state state",
        "shot",
        std::string("shot \0.png", 10),
        "shot ../../../../../../tmp/lexora hostile \x01.png",
        "back back",
        "quit please",
        "device",
        "device network maybe",
        "device fill",
        "\xff\xfe\xfd\xfc",
        std::string("\0\0\0\0", 4),
    };
    std::mt19937 rng(7);
    for (int i = 0; i < 20; ++i) {  // binary noise, without line feeds so it stays one line
        std::string noise(std::uniform_int_distribution<int>(1, 4000)(rng), ' ');
        for (char& c : noise) {
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
            if (c == '\n') c = 'n';
        }
        lines.push_back(noise);
    }
    for (const std::string& line : lines) {
        const std::string answer = app.Send(line);
        ASSERT_FALSE(answer.empty()) << "no answer (the app went away?) to a line of "
                                     << line.size() << " bytes starting " << line.substr(0, 20);
        EXPECT_TRUE(answer == "ok" || answer.starts_with("error: ") || answer.front() == '{')
            << answer.substr(0, 200);
        EXPECT_LT(answer.size(), 1000u) << "an answer stays short: " << answer.substr(0, 200);
    }
    // A line far past the cap answers one error, and the game does not hold it: its peak memory
    // grows by much less than the line.
    auto peakKiB = [&] {
        std::ifstream status("/proc/" + std::to_string(app.Pid()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
        return 0L;
    };
    const long before = peakKiB();
    EXPECT_EQ(app.Send(std::string(64 << 20, 'w')),
              "error: a line longer than 1048576 bytes; skipped");
    EXPECT_LT(peakKiB() - before, 16 << 10) << "KiB more at the peak";
    EXPECT_EQ(app.Send("frames 1"), "ok");

    // Still the same game, answering and drawing.
    const auto state = nlohmann::json::parse(app.Send("state"), nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_TRUE(state.contains("game"));
    EXPECT_EQ(app.Send("wait 0.5"), "ok");
    EXPECT_EQ(app.Send("shot " + (dir / "after.png").string()), "ok");
    EXPECT_EQ(app.Send("quit"), "ok");
    EXPECT_EQ(app.Finish(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lexora
