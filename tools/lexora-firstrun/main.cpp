// lexora-firstrun: plays a player's very first start on a lexora binary, through its automation
// interface: the Tutorial comes up by itself, its first word is found with a drag, the game quits.
// It checks an installed game as well as a build from source, from any folder.
//
//   lexora-firstrun [--app PATH]
//
// The game starts headless on a fresh data folder. Exit status 0 when the word was found, the game
// ended cleanly and its log holds no error or warning; 1 with the reason otherwise; 2 on bad usage.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "AppDriver.h"

namespace {

using lexora::appdriver::AppDriver;
using lexora::appdriver::json;
using lexora::appdriver::StateView;

int Fail(const std::string& why, const std::string& log) {
    std::cerr << "lexora-firstrun: " << why << '\n';
    if (!log.empty()) std::cerr << "--- the game's log ---\n" << log;
    return 1;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first error or warning line of the log, or "". A first start has no preference file yet,
// and says so: that one is expected.
std::string FirstComplaint(const std::string& log) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if ((line.starts_with("[error]") || line.starts_with("[warning]")) &&
            !line.starts_with("[warning] [PreferenceStore] No preference file at "))
            return line;
    return "";
}

int Play(const std::string& binary, const std::filesystem::path& dir) {
    const std::string logFile = (dir / "stderr.txt").string();
    auto log = [&] { return ReadAll(logFile); };
    std::string word;
    {
        AppDriver app(binary, {"--headless", "--automation", "--data-dir", (dir / "data").string()},
                      logFile);
        if (!app.Started()) return Fail("cannot start " + binary, "");

        if (!app.AdvanceUntil(
                [](const StateView& s) {
                    return s.Mode() == "Tutorial" && s.BoardState() == "BoardActive" &&
                           !s.Game().value("sequentialWord", "").empty();
                },
                10))
            return Fail("no Tutorial board with a word on show after the first start", log());
        // The board flies in; a player drags once it has come to rest.
        json cells;
        if (!app.AdvanceUntil(
                [&](const StateView& s) {
                    const bool still = s.Game()["cells"] == cells;
                    cells = s.Game()["cells"];
                    return still;
                },
                5))
            return Fail("the Tutorial board never came to rest", log());
        const auto s = app.State();
        if (!s) return Fail("no state: " + app.LastAnswer(), log());
        word = s->Game()["sequentialWord"];
        const auto placement = s->Placement(word);
        if (!placement) return Fail("the word on show, " + word + ", is not on the board", log());
        if (!app.DragCells(*s, placement->first, placement->second))
            return Fail("the drag across " + word + " was refused", log());
        if (!app.AdvanceUntil([](const StateView& v) { return !v.Game()["found"].empty(); }, 3))
            return Fail("dragging across " + word + " found no word", log());
        const json found = app.State()->Game()["found"];
        if (found != json::array({lexora::appdriver::Squeeze(word)}))
            return Fail("found " + found.dump() + " after dragging across " + word, log());
        if (app.Send("quit") != "ok") return Fail("the game did not take quit", log());
        if (const int code = app.Finish(); code != 0)
            return Fail("the game ended with status " + std::to_string(code), log());
    }
    if (const std::string complaint = FirstComplaint(log()); !complaint.empty())
        return Fail("the game's log complains: " + complaint, log());
    std::cout << "first start: the Tutorial board came up and " << word
              << " was found with a drag; the log is clean\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string binary = lexora::AppProcess::BinaryPath();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--app" && i + 1 < argc) {
            binary = argv[++i];
        } else {
            std::cerr << "usage: lexora-firstrun [--app PATH]\n";
            return 2;
        }
    }
    std::string folder =
        (std::filesystem::temp_directory_path() / "lexora-firstrun-XXXXXX").string();
    if (!mkdtemp(folder.data())) return Fail("cannot make a folder in " + folder, "");
    const int code = Play(binary, folder);
    if (code == 0)
        std::filesystem::remove_all(folder);
    else
        std::cerr << "(its files are kept in " << folder << ")\n";
    return code;
}
