// lexora-bot: plays the real app headless through its automation interface and checks the game's
// rules after every step.
//
//   lexora-bot [--boards N] [--seed S] [--kill-rounds K] [--data-dir DIR] [--app PATH]
//              [--one-process] [--verbose] [-- APP ARGS...]
//
// --one-process: never quit through the exit popup, so one process plays every board.
//
// Exit status 0 when every rule held, 1 with a report at the first broken rule, 2 on bad usage.
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "Bot.h"

namespace {

bool Whole(const std::string& s, long lo, long hi, long& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
    lexora::bot::BotOptions options;
    options.app = std::string(LEXORA_BINARY_DIR) + "/app/lexora";
    long killRounds = 0;
    std::string usage =
        "usage: lexora-bot [--boards N] [--seed S] [--kill-rounds K] [--data-dir DIR] "
        "[--app PATH] [--one-process] [--verbose] [-- APP ARGS...]\n";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](long lo, long hi, long& out) {
            return i + 1 < argc && Whole(argv[++i], lo, hi, out);
        };
        long n = 0;
        if (a == "--boards" && value(1, 1000000, n)) {
            options.boards = static_cast<int>(n);
        } else if (a == "--seed" && value(0, 4294967295L, n)) {
            options.seed = static_cast<unsigned>(n);
        } else if (a == "--kill-rounds" && value(1, 100000, killRounds)) {
        } else if (a == "--data-dir" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (a == "--app" && i + 1 < argc) {
            options.app = argv[++i];
        } else if (a == "--one-process") {
            options.oneProcess = true;
        } else if (a == "--verbose") {
            options.verbose = true;
        } else if (a == "--") {
            for (++i; i < argc; ++i) options.extraArgs.push_back(argv[i]);
        } else {
            std::cerr << usage;
            return 2;
        }
    }
    if (options.dataDir.empty())
        options.dataDir = (std::filesystem::temp_directory_path() /
                           ("lexora-bot-" + std::to_string(::getpid())))
                              .string();
    std::filesystem::create_directories(options.dataDir);
    options.logFile = options.dataDir + "/bot-app.log";

    lexora::bot::Bot bot(options);
    const auto broken = killRounds > 0 ? bot.KillTest(static_cast<int>(killRounds)) : bot.Play();
    if (broken) {
        std::cout << *broken;
        return 1;
    }
    std::cout << "every rule held: " << bot.BoardsStarted() << " boards, " << bot.Steps()
              << " steps, " << bot.Restarts() << " restarts (seed " << options.seed << ")\n";
    return 0;
}
