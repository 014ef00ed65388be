// A player that never tires: it drives the real app through its automation interface only (taps,
// drags, the back key), reads the game from `state`, and after every step checks the rules a
// player relies on. It stops at the first broken rule with a report of what led there.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AppDriver.h"

namespace lexora::bot {

using appdriver::AppDriver;
using appdriver::ButtonView;
using appdriver::Squeeze;
using appdriver::StateView;

struct BotOptions {
    std::string app;      // the lexora binary
    std::string dataDir;  // the app's data folder (kept between restarts)
    std::string logFile;  // where the app's log goes
    std::vector<std::string> extraArgs;
    int boards = 10;        // stop after this many boards were put on screen
    int maxSteps = 200000;  // and never take more steps than this
    unsigned seed = 1;
    bool verbose = false;
    // Never take the exit popup's quit: every board is played by one process, so its memory
    // can be watched from the first board to the last.
    bool oneProcess = false;
};

struct Action {
    enum class Kind { Wait, Tap, Drag, Back } kind = Kind::Wait;
    std::string what;                   // for the report
    std::vector<std::string> commands;  // automation lines
    bool mayQuit = false;               // the app may end after it (the exit popup's quit)
};

class Bot {
  public:
    explicit Bot(BotOptions options);

    // Plays until the board count is reached. The report of the first broken rule, or nothing.
    std::optional<std::string> Play();
    // Kills the app at random moments, many times, while it plays and settings change; after
    // each kill the app must start with a complete earlier state and best levels never go down.
    std::optional<std::string> KillTest(int rounds);

    int BoardsStarted() const { return boardsStarted; }
    int Steps() const { return steps; }
    int Restarts() const { return restarts; }

  private:
    bool Launch();
    std::optional<StateView> Query();
    Action Choose(const StateView& s);
    Action FindWord(const StateView& s);
    Action WrongDrag(const StateView& s);
    Action TapOneOf(const std::vector<ButtonView>& buttons, const std::string& why);
    Action Drag(const StateView& s, int r0, int c0, int r1, int c1, const std::string& what);
    // Runs the action; false when the app went away.
    bool Perform(const Action& a);
    std::optional<std::string> Check(const StateView& before, const StateView& after,
                                     const Action& a);
    std::optional<std::string> NewLogErrors();
    std::string Report(const std::string& rule, const StateView* s) const;
    long RssKb() const;
    // One step of play with its checks; the broken rule, or nothing.
    std::optional<std::string> StepOnce();
    void Note(const std::string& line);
    void RememberBoard(const StateView& s);
    std::optional<std::string> CheckResumed(const StateView& s);

    BotOptions options;
    std::mt19937 rng;
    std::unique_ptr<AppDriver> app;
    std::optional<StateView> last;
    std::deque<std::string> history;
    size_t logOffset = 0;
    int boardsStarted = 0;
    int steps = 0;
    int restarts = 0;
    bool bannerSeen = false;
    bool letThisBoardTimeOut = false;
    std::set<int> rssReported;
    // The numbered popups by index, read from the first state (all closed, in authored order).
    std::vector<std::string> popupNames;
    // The unfinished Classic or Daily board the last kill hit, if any.
    struct KilledBoard {
        std::set<std::string> found;
        long completed = 0;  // Classic and Daily boards completed before the kill
        size_t total = 0;
    };
    std::optional<KilledBoard> killedBoard;
};

}  // namespace lexora::bot
