/*
 * Plays the app as a random player and stops at the first rule it breaks. Each step picks an
 * action by weighted chance from the last state, sends its commands, reads a new state and checks
 * it; the new state is then the base of the next step. An empty result means the step passed, and
 * a string is the failure report with the recent steps. One loop plays until enough boards have
 * started and then asks the app to quit; the other kills it round after round and checks what the
 * next start brings back. Launching must come before stepping, since it creates the driver and
 * clears what the steps remember.
 */
#include "Bot.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string_view>

namespace lexora::bot {
namespace {

// The game's names the bot reads in the state, as the app reports them.
constexpr int kSlotPopup = 9;  // the quick-start slot keeps its own open flag
constexpr std::string_view kChallengeMode = "Challenge";
constexpr std::string_view kQuizMode = "Quiz";
// Keys in the state's prefs section. KillTest keeps the highest number seen under each and reports
// a lower one after a kill.
constexpr const char* kChallengeBestKey = "ChallengeModeLevel";
constexpr const char* kQuizBestKey = "QuizModeLevel";

// A closed list: Check reports a state name that is not in it, so a new board state has to be
// added here too.
constexpr const char* kBoardStates[] = {"None", "Generating", "BoardActive", "Completed",
                                        "TimesUp"};

// One decimal is enough for the clock messages: 41.04 prints as 41.0 and -0.26 as -0.3.
std::string Fmt(double v) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << v;
    return out.str();
}

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// The search is case-sensitive, hence both spellings. The answer lowers the button's weight in
// TapOneOf and lets StepOnce accept a normal exit after the tap.
bool IsQuit(const ButtonView& b) {
    return Contains(b.handler, "Quit") || Contains(b.handler, "quit");
}

}  // namespace

// The generator is seeded from the member because o has already been moved from, so options must
// be declared before rng in the class.
Bot::Bot(BotOptions o) : options(std::move(o)), rng(options.seed) {}

// Keeps the newest 16 lines for Report, dropping the oldest when a 17th arrives.
void Bot::Note(const std::string& line) {
    history.push_back(line);
    if (history.size() > 16) history.pop_front();
    if (options.verbose) std::cerr << "bot: " << line << "\n";
}

bool Bot::Launch() {
    std::vector<std::string> args = {"--headless", "--automation", "--data-dir", options.dataDir};
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    // The old driver is destroyed before the new one is built. Assigning straight over it would
    // construct the second while the first still existed, with both on the same data directory and
    // log.
    app.reset();
    // The log of every run goes on after the last one, so a report can point into it.
    const std::string runLog = options.logFile + ".run";
    app = std::make_unique<AppDriver>(options.app, args, runLog);
    if (!app->Started()) return false;
    // An empty last makes the next StepOnce read the new process's state instead of comparing it
    // with the old one's. The banner rule starts afresh for the same reason.
    last.reset();
    bannerSeen = false;
    logOffset = 0;
    Note("start the app");
    return true;
}

std::optional<StateView> Bot::Query() {
    return app->State();
}

// Reads on from logOffset and returns the first error among the new complete lines. The loop goes
// on after a hit, so the offset passes the whole batch and the next call does not report it again.
// A log that cannot be opened counts as no error.
std::optional<std::string> Bot::NewLogErrors() {
    std::ifstream in(options.logFile + ".run", std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(logOffset));
    std::string line;
    std::optional<std::string> error;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a line still being written
        // getline drops the newline, hence the + 1: a line of 40 characters moves the offset by
        // 41. A line still without its newline has left the loop above uncounted, so the next call
        // reads it whole.
        logOffset += line.size() + 1;
        if (!error && line.starts_with("[error]")) error = line;
    }
    return error;
}

// Gives -1 when there is no app, no readable status file or no VmRSS line. After each key that
// does not match, the rest of its line is skipped, so that values are not taken for keys.
long Bot::RssKb() const {
    if (!app) return -1;
    std::ifstream in("/proc/" + std::to_string(app->Pid()) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kb = -1;
            in >> kb;
            return kb;
        }
        in.ignore(1 << 16, '\n');
    }
    return -1;
}

Action Bot::Drag(const StateView& s, int r0, int c0, int r1, int c1, const std::string& what) {
    Action a;
    a.kind = Action::Kind::Drag;
    a.what = what;
    const auto from = s.CellCentre({r0, c0}), to = s.CellCentre({r1, c1});
    // A cell without a centre turns the drag into a short wait, so callers may pass cells that are
    // not on show.
    if (!from || !to) {
        a.kind = Action::Kind::Wait;
        a.what = "wait (no cells to drag over)";
        a.commands = {"wait 0.2"};
        return a;
    }
    a.commands = appdriver::DragCommands(*from, *to);
    a.commands.push_back("wait 0.3");
    return a;
}

// Picks at random among the placed words not yet found. When a sequential word is set, only that
// word qualifies. The candidates point into the state's own JSON, so s must outlive them.
Action Bot::FindWord(const StateView& s) {
    const auto& g = s.Game();
    std::set<std::string> found;
    for (const auto& f : g["found"]) found.insert(Squeeze(f.get<std::string>()));
    const std::string sequential = Squeeze(g.value("sequentialWord", ""));
    std::vector<const nlohmann::json*> candidates;
    for (const auto& p : g["placements"]) {
        const std::string w = Squeeze(p.value("word", ""));
        if (found.count(w)) continue;
        if (!sequential.empty() && w != sequential) continue;
        candidates.push_back(&p);
    }
    // Needed before the draw below: with no candidates, size() - 1 would wrap round to a huge
    // index.
    if (candidates.empty()) return WrongDrag(s);
    const auto& p =
        *candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(rng)];
    int r0 = p["first"][0], c0 = p["first"][1], r1 = p["last"][0], c1 = p["last"][1];
    // Values 0 to 3 out of 0 to 9 swap the ends, so four drags in ten run from the last letter to
    // the first.
    const bool backwards = std::uniform_int_distribution<int>(0, 9)(rng) < 4;
    if (backwards) std::swap(r0, r1), std::swap(c0, c1);
    return Drag(s, r0, c0, r1, c1,
                std::string(backwards ? "find backwards " : "find ") + p.value("word", ""));
}

Action Bot::WrongDrag(const StateView& s) {
    const auto& rows = s.Game()["rows"];
    const int n = rows.is_array() ? static_cast<int>(rows.size()) : 0;
    if (n < 2) return Action{Action::Kind::Wait, "wait", {"wait 0.2"}};
    // One range serves both rows and columns, taken from the number of rows; Drag copes with a
    // cell that has no centre.
    std::uniform_int_distribution<int> cell(0, n - 1);
    const int r0 = cell(rng), c0 = cell(rng);
    // Any second cell: the grid snaps or refuses; a miss must change nothing.
    const int r1 = cell(rng), c1 = cell(rng);
    // A random pair may hit a real word's ends, in either direction. With a word from (2,1) to
    // (2,5), the drag from (2,5) to (2,1) is given up for a wait, while (2,1) to (2,4) still goes
    // ahead as a wrong one.
    for (const auto& p : s.Game()["placements"]) {
        const int a0 = p["first"][0], b0 = p["first"][1], a1 = p["last"][0], b1 = p["last"][1];
        if ((a0 == r0 && b0 == c0 && a1 == r1 && b1 == c1) ||
            (a0 == r1 && b0 == c1 && a1 == r0 && b1 == c0))
            return Action{Action::Kind::Wait, "wait", {"wait 0.1"}};
    }
    return Drag(s, r0, c0, r1, c1, "a wrong drag");
}

Action Bot::TapOneOf(const std::vector<ButtonView>& buttons, const std::string& why) {
    std::vector<double> weights;
    double total = 0;
    for (const ButtonView& b : buttons) {
        // Weights are relative. A quit button, a start button and a plain one weigh 0.03, 3 and 1,
        // so the start button is tapped about 74% of the time (3 of 4.03).
        double w = 1;
        if (IsQuit(b)) w = options.oneProcess ? 0 : 0.03;
        if (Contains(b.handler, "StartButton") || Contains(b.handler, "Category") ||
            Contains(b.handler, "Cate") || Contains(b.handler, "NewGame") ||
            Contains(b.handler, "Next"))
            w = 3;
        weights.push_back(w);
        total += w;
    }
    // Catches an empty list as well as one whose weights are all 0, as when only a quit button is
    // left in a one-process run. The draw below needs at least one button with weight.
    if (total <= 0) return Action{Action::Kind::Wait, "wait (nothing to tap)", {"wait 0.3"}};
    const ButtonView& b =
        buttons[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng)];
    Action a;
    a.kind = Action::Kind::Tap;
    a.what = why + ": tap " + b.path + " (" + b.component + "." + b.handler +
             (b.arg >= 0 ? " " + std::to_string(b.arg) : "") + ")";
    // Tells StepOnce that exit status 0 after this tap is an expected end, not a failure.
    a.mayQuit = IsQuit(b);
    a.commands = appdriver::TapCommands(b.centre);
    a.commands.push_back("wait 0.6");
    return a;
}

// Tests the situations in order of priority and returns at the first that fits: a video, an
// overlay, a board in play, a board not yet ready, then menus. Buttons are split by path so that a
// tap meant for the game does not land on a device overlay, and the other way round.
Action Bot::Choose(const StateView& s) {
    std::uniform_real_distribution<double> roll(0, 1);
    const auto& d = s.Device();
    std::vector<ButtonView> buttons = s.ClickableButtons();
    std::vector<ButtonView> device, game;
    for (const ButtonView& b : buttons)
        (b.path.find("/Device/") != std::string::npos ? device : game).push_back(b);

    if (d.is_object() && !d["video"].is_null()) {
        if (roll(rng) < 0.85 || device.empty())
            return Action{Action::Kind::Wait, "watch the video", {"wait 1"}};
        return TapOneOf(device, "close the video early");
    }
    if (d.is_object() && (d.value("interstitial", false) || d.value("achievements", false)))
        return TapOneOf(device, "close the overlay");

    const bool onBoard = s.Screen() == "game" && s.BoardState() == "BoardActive" &&
                         s.Popups().empty() && !s.Paused();
    if (onBoard) {
        // The remaining tenth of the steps falls through to normal play, so such a board still
        // sees some drags and taps.
        if (letThisBoardTimeOut && roll(rng) < 0.9)
            return Action{Action::Kind::Wait, "let the clock run", {"wait 2"}};
        // One roll is shared by the tests below, so each limit is a running total: 70% find a
        // word, 10% drag wrongly, 6% ask for a hint, 3% press back, 3% tap something and 8% wait.
        const double r = roll(rng);
        if (r < 0.70) return FindWord(s);
        if (r < 0.80) return WrongDrag(s);
        if (r < 0.86) {
            std::vector<ButtonView> hints;
            for (const ButtonView& b : game)
                if (Contains(b.handler, "Hint") || Contains(b.path, "Hint")) hints.push_back(b);
            // Without a hint button the same roll goes on to the next test: r = 0.83 is below 0.89
            // and becomes the back key.
            if (!hints.empty()) return TapOneOf(hints, "ask for a hint");
        }
        if (r < 0.89) return Action{Action::Kind::Back, "back key in play", {"back", "wait 0.5"}};
        if (r < 0.92) return TapOneOf(game, "tap something in play");
        return Action{Action::Kind::Wait, "think", {"wait 0.3"}};
    }
    // One time in five the bot does not wait here but goes on to the back key or a tap, so this
    // screen gets input as well.
    if (s.Screen() == "game" && s.Popups().empty() && s.BoardState() != "BoardActive")
        if (roll(rng) < 0.8) return Action{Action::Kind::Wait, "wait for the board", {"wait 0.5"}};
    if (roll(rng) < 0.08) return Action{Action::Kind::Back, "back key", {"back", "wait 0.5"}};
    return TapOneOf(game, "menus");
}

bool Bot::Perform(const Action& a) {
    Note(a.what);
    return app->Run(a.commands);
}

// Returns the first broken rule, or nothing. Only the clock rule looks at the state before. The
// call also updates popupNames, bannerSeen and logOffset, so it belongs once after each action,
// with the states in order.
std::optional<std::string> Bot::Check(const StateView& before, const StateView& after,
                                      const Action& a) {
    const auto& g = after.Game();
    if (!g.is_object()) return "state has no game section";
    const std::string bs = after.BoardState();
    if (std::find(std::begin(kBoardStates), std::end(kBoardStates), bs) == std::end(kBoardStates))
        return "unknown board state \"" + bs + "\"";
    const double t = after.TimeLeft();
    // The clock is not clamped: the last frame of a timed board may take it just below zero.
    if (!std::isfinite(t) || t < -0.2) return "time left is " + Fmt(t);

    std::set<std::string> placed, found;
    for (const auto& p : g["placements"]) placed.insert(Squeeze(p.value("word", "")));
    for (const auto& f : g["found"]) {
        const std::string w = Squeeze(f.get<std::string>());
        // insert reports false for a word already in the set, which is how a duplicate in the
        // found list shows up.
        if (!found.insert(w).second) return "the word \"" + w + "\" is found twice";
        if (!placed.count(w)) return "the found word \"" + w + "\" is not on the board";
    }
    if (found.size() > placed.size()) return "more words found than placed";
    const std::string seq = Squeeze(g.value("sequentialWord", ""));
    // FindWord goes only for this word when there is one, so it has to be on the board and still
    // open.
    if (bs == "BoardActive" && !seq.empty()) {
        if (!placed.count(seq)) return "the word on show \"" + seq + "\" is not on the board";
        if (found.count(seq)) return "the word on show \"" + seq + "\" is already found";
    }

    // The clock stands still while paused or off the game screen.
    if (a.kind == Action::Kind::Wait && before.BoardState() == bs) {
        const bool stillBefore = before.Paused() || before.Screen() != "game";
        const bool stillAfter = after.Paused() || after.Screen() != "game";
        // Judged only when both readings agree on screen and pause, since a pause that began in
        // between could have let the clock run first. Going from 41.0 to 40.9 differs by 0.1, more
        // than the 0.05 allowed, and breaks the rule.
        if (stillBefore && stillAfter && std::abs(before.TimeLeft() - t) > 0.05 &&
            before.Paused() == after.Paused() && before.Screen() == after.Screen())
            return "the clock ran from " + Fmt(before.TimeLeft()) + " to " + Fmt(t) + " while " +
                   (after.Paused() ? "paused" : "off the game screen");
    }

    // Each numbered popup's open flag matches whether it is drawn (the slot popup keeps its own).
    // Popups are known by name: an opened one may be moved to draw over its siblings.
    if (const nlohmann::json* popups = after.Find("Canvas/Popups");
        popups && popups->contains("children")) {
        // Filled once, from the first state that lists the popups, and kept across restarts. That
        // fixes which name belongs to index i, the number used by the open flags, even after
        // siblings change places.
        if (popupNames.empty())
            for (const auto& child : (*popups)["children"])
                popupNames.push_back(child.value("name", ""));
        const std::vector<int> open = after.Popups();
        for (size_t i = 0; i < popupNames.size() && i < 12; ++i) {
            if (i == kSlotPopup) continue;
            const nlohmann::json* node = after.Find("Canvas/Popups/" + popupNames[i]);
            if (!node) return "popup " + std::to_string(i) + " (" + popupNames[i] + ") is gone";
            const bool flag =
                std::find(open.begin(), open.end(), static_cast<int>(i)) != open.end();
            const bool drawn = node->value("active", false);
            if (flag != drawn)
                return "popup " + std::to_string(i) + " (" + popupNames[i] + ") is " +
                       (drawn ? "drawn" : "not drawn") + " but its flag says " +
                       (flag ? "open" : "closed");
        }
    }

    const auto& d = after.Device();
    if (d.is_object()) {
        const bool banner = d.value("banner", false);
        if (bannerSeen && !banner) return "the banner went away";
        // Once seen, the banner must be in every later state until Launch clears this flag.
        bannerSeen = bannerSeen || banner;
    }
    if (auto error = NewLogErrors()) return "an error line in the log: " + *error;
    return std::nullopt;
}

std::string Bot::Report(const std::string& rule, const StateView* s) const {
    std::ostringstream out;
    out << "RULE BROKEN after step " << steps << " (" << boardsStarted << " boards): " << rule
        << "\nlast steps:\n";
    for (const std::string& h : history) out << "  " << h << "\n";
    if (s) {
        nlohmann::json g = s->Game();
        // g is a copy, so leaving out the cells shortens the report without changing the state.
        if (g.is_object()) g.erase("cells");
        out << "game: " << g.dump() << "\n";
        out << "device: " << s->Device().dump() << "\n";
    }
    out << "app log: " << options.logFile << ".run\n";
    return out.str();
}

// Nothing as a result can also mean that the app quit and was started again, in which case last is
// empty. Callers must test last before using it.
std::optional<std::string> Bot::StepOnce() {
    if (!last) {
        last = Query();
        if (!last) return Report("the app gave no state", nullptr);
    }
    const Action a = Choose(*last);
    ++steps;
    if (!Perform(a)) {
        // A failed run is taken as the end of the process, and its exit status decides: 0 after a
        // tap on a quit button leads to a restart, and everything else is reported.
        const int status = app->Finish();
        if (a.mayQuit && status == 0) {
            ++restarts;
            if (!Launch()) return Report("the app did not start again", nullptr);
            return std::nullopt;
        }
        return Report("the app went away (exit status " + std::to_string(status) + ")", &*last);
    }
    auto now = Query();
    if (!now) return Report("the app gave no state", &*last);
    if (auto broken = Check(*last, *now, a)) return Report(*broken, &*now);
    // Only the change into BoardActive counts, so a board on show for many steps counts once. One
    // that is already active in the first state after a launch is not counted.
    if (last->BoardState() != "BoardActive" && now->BoardState() == "BoardActive") {
        ++boardsStarted;
        const bool timed = now->Mode() == kChallengeMode || now->Mode() == kQuizMode;
        // One timed board in four is left to run out. The choice holds until the next board
        // starts.
        letThisBoardTimeOut = timed && std::uniform_int_distribution<int>(0, 3)(rng) == 0;
        Note("board " + std::to_string(boardsStarted) + " on show (" + now->Mode() + ")");
        for (int mark : {20, 50, 200, 500, 1000}) {
            if (boardsStarted == mark && !rssReported.count(mark)) {
                rssReported.insert(mark);
                std::cout << "rss at board " << mark << ": " << RssKb() << " kB" << std::endl;
            }
        }
    }
    // Must come after the comparison above, which needs the old state to see a board begin.
    last = std::move(now);
    return std::nullopt;
}

std::optional<std::string> Bot::Play() {
    if (!Launch()) return Report("the app did not start", nullptr);
    while (boardsStarted < options.boards && steps < options.maxSteps)
        if (auto broken = StepOnce()) return broken;
    // The loop also ends at maxSteps, so too few boards by then is a failure, as when the bot is
    // stuck on one screen.
    if (boardsStarted < options.boards)
        return Report("only " + std::to_string(boardsStarted) + " boards in " +
                          std::to_string(steps) + " steps",
                      last ? &*last : nullptr);
    app->Send("quit");
    const int status = app->Finish();
    if (status != 0) return Report("the app ended with status " + std::to_string(status), nullptr);
    return std::nullopt;
}

// An unfinished Classic or Daily board on show when the app is killed: its words found and how
// many boards had been completed, so the next start can tell what the kill lost.
void Bot::RememberBoard(const StateView& s) {
    // Cleared first, so a kill away from such a board leaves CheckResumed nothing to compare.
    killedBoard.reset();
    const std::string mode = s.Mode();
    if ((mode != "Classic" && mode != "Daily") || s.BoardState() != "BoardActive") return;
    KilledBoard b;
    for (const auto& f : s.Game()["found"]) b.found.insert(Squeeze(f.get<std::string>()));
    const auto& completed = s.Raw()["progress"]["stats"]["completed"];
    if (completed.is_object())
        b.completed = completed.value("Classic", 0) + completed.value("Daily", 0);
    b.total = s.Game()["usedWords"].size();
    killedBoard = std::move(b);
}

// A kill loses at most the word being found: the board comes back with every word found before
// it (and perhaps that one), unless that word was its last and the board counts as completed.
std::optional<std::string> Bot::CheckResumed(const StateView& s) {
    if (!killedBoard) return std::nullopt;
    // Copied and then cleared, so a remembered board is checked once, against the first start
    // after its kill.
    const KilledBoard b = *killedBoard;
    killedBoard.reset();
    const auto& progress = s.Raw()["progress"];
    if (!progress.is_object()) return "state has no progress section";
    const auto& resume = progress["resume"];
    const auto& completed = progress["stats"]["completed"];
    const long done =
        completed.is_object() ? completed.value("Classic", 0) + completed.value("Daily", 0) : 0;
    // No kept board is accepted only if the completed count rose, say from 7 to 8.
    if (resume.is_null()) {
        if (done > b.completed) return std::nullopt;  // the word being found was its last
        return "the unfinished board (" + std::to_string(b.found.size()) + " of " +
               std::to_string(b.total) + " words found) was not kept";
    }
    std::set<std::string> kept;
    for (const auto& f : resume["found"]) kept.insert(Squeeze(f.get<std::string>()));
    for (const std::string& w : b.found)
        if (!kept.count(w)) return "the kept board lost the word \"" + w + "\"";
    // With 3 words found at the kill, 3 or 4 kept words pass and 5 fail.
    if (kept.size() > b.found.size() + 1) return "the kept board gained more than one word";
    return std::nullopt;
}

std::optional<std::string> Bot::KillTest(int rounds) {
    // Lives outside the rounds, so a value reached in one round is still demanded after every
    // later kill.
    std::map<std::string, int> best = {{kChallengeBestKey, 0}, {kQuizBestKey, 0}};
    std::uniform_int_distribution<int> stepsPerRound(2, 25), delayUs(0, 20000);
    for (int round = 0; round < rounds; ++round) {
        if (!Launch()) return Report("the app did not start", nullptr);
        auto s = Query();
        if (!s) return Report("the app gave no state after a kill", nullptr);
        // A damaged file would have been reported on start; so would an unreadable one.
        std::ifstream log(options.logFile + ".run");
        for (std::string line; std::getline(log, line);)
            if (Contains(line, "damaged") || Contains(line, "cannot be read") ||
                line.starts_with("[error]"))
                return Report("after kill " + std::to_string(round) + ": " + line, &*s);
        const auto& prefs = s->Game()["prefs"];
        for (auto& [key, value] : best) {
            // A missing prefs section reads as 0 and so shows up as a drop once a best above 0 has
            // been seen.
            const int now = prefs.is_object() ? prefs.value(key, 0) : 0;
            if (now < value)
                return Report("after kill " + std::to_string(round) + " " + key +
                                  " went down from " + std::to_string(value) + " to " +
                                  std::to_string(now),
                              &*s);
        }
        if (!s->Device()["notifications"].is_array())
            return Report("the reminders did not read back", &*s);
        if (auto lost = CheckResumed(*s))
            return Report("after kill " + std::to_string(round) + ": " + *lost, &*s);
        // Hands the checked state to StepOnce, which then need not ask for it again.
        last = std::move(s);
        const int n = stepsPerRound(rng);
        for (int k = 0; k < n; ++k) {
            if (auto broken = StepOnce()) return broken;
            if (!last) continue;  // it quit and started again: the next step reads its state
            const auto& p = last->Game()["prefs"];
            for (auto& [key, value] : best)
                if (p.is_object()) value = std::max(value, p.value(key, 0));
        }
        // The last step of the round may have ended in a restart, and Choose needs a state.
        if (!last) last = Query();
        if (!last) return Report("the app gave no state", nullptr);
        // Kill in the middle of whatever the next action does.
        const Action a = Choose(*last);
        Note("kill during: " + a.what);
        // Taken before the action is sent, so a word found by that action is the one extra that
        // CheckResumed allows.
        RememberBoard(*last);
        for (const std::string& c : a.commands) app->Post(c);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        // Comes 0 to 20 milliseconds after the last command was posted, with a new delay drawn
        // each round.
        app->Kill();
        ++restarts;
    }
    return std::nullopt;
}

}  // namespace lexora::bot
