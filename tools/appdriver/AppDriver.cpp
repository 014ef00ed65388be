/*
 * Drives a running app by writing text commands to it and judging the answers. Free functions
 * spell gestures as command lines, Run sends them one at a time through Send, and success means
 * the answer was "ok". State parses the `state` answer into a StateView, from which AdvanceUntil
 * and TapButton choose their next step. Send waits for each answer before it returns, so commands
 * reach the app in call order.
 */
#include "AppDriver.h"

#include <charconv>
#include <chrono>
#include <thread>

namespace lexora::appdriver {

std::string Number(double v) {
    char buf[64];
    // With no precision given, to_chars writes the shortest digits that read back as the same
    // double, so 0.1 becomes "0.1". A value too long for the buffer, such as 1e300, takes the
    // to_string path.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

std::string PointerCommand(std::string_view what, Point at) {
    return std::string(what) + " " + Number(at.x) + " " + Number(at.y);
}

std::vector<std::string> TapCommands(Point at) {
    return {PointerCommand("press", at), PointerCommand("release", at)};
}

std::vector<std::string> DragCommands(Point from, Point to, int steps) {
    std::vector<std::string> out{PointerCommand("press", from)};
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps from x = 0 to x = 100 the moves go to 25, 50, 75 and 100, so the pointer is
        // already at `to` when it is released.
        const double t = static_cast<double>(i) / steps;
        out.push_back(
            PointerCommand("move", {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
        out.push_back("frames 1");
    }
    out.push_back(PointerCommand("release", to));
    return out;
}

AppDriver::AppDriver(const std::vector<std::string>& args, const std::string& logFile)
    : process(args, logFile) {}

AppDriver::AppDriver(const std::string& binary, const std::vector<std::string>& args,
                     const std::string& logFile)
    : process(binary, args, logFile) {}

std::string AppDriver::Send(const std::string& command) {
    lastAnswer = process.Send(command);
    return lastAnswer;
}

bool AppDriver::Run(const std::vector<std::string>& commands) {
    for (const std::string& c : commands)
        if (Send(c) != "ok") return false;
    return true;
}

std::optional<StateView> AppDriver::State() {
    // The last argument turns parse errors into a discarded value instead of an exception. That
    // value is no object, so an empty answer ends as nullopt.
    json j = json::parse(Send("state"), nullptr, false);
    if (!j.is_object()) return std::nullopt;
    return StateView(std::move(j));
}

bool AppDriver::Wait(double seconds) {
    return Send("wait " + Number(seconds)) == "ok";
}

bool AppDriver::Frames(int n) {
    return Send("frames " + std::to_string(n)) == "ok";
}

bool AppDriver::AdvanceUntil(const std::function<bool(const StateView&)>& done, double seconds,
                             double step) {
    using Clock = std::chrono::steady_clock;
    Clock::duration generating{};
    // Two budgets run side by side: `t` counts game time and `generating` counts real time. `step`
    // must be above zero, or `t` never grows.
    for (double t = 0; t <= seconds && generating < std::chrono::seconds(60);) {
        const std::optional<StateView> s = State();
        if (!s) return false;
        if (done(*s)) return true;
        // Taken before the sleep, so those 5 ms count towards the real-time limit too.
        const Clock::time_point before = Clock::now();
        const bool counts = s->BoardState() != "Generating";
        if (!counts) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!Wait(step)) return false;
        if (counts)
            t += step;
        else
            generating += Clock::now() - before;
    }
    // The loop's last Wait came after its last look at the state, so look once more.
    const std::optional<StateView> s = State();
    return s && done(*s);
}

bool AppDriver::Tap(Point at) {
    if (!Run(TapCommands(at))) return false;
    Wait(0.05);  // not asked of it: a quit button ends the app in this wait
    return true;
}

bool AppDriver::TapButton(std::string_view handler, std::optional<int> arg) {
    const std::optional<StateView> s = State();
    if (!s) return false;
    const std::optional<ButtonView> b = s->Button(handler, arg);
    return b && Tap(b->centre);
}

bool AppDriver::Drag(Point from, Point to, int steps) {
    return Run(DragCommands(from, to, steps)) && Frames(2);
}

bool AppDriver::DragCells(const StateView& state, Cell from, Cell to) {
    // Both points come from the caller's snapshot, which must still match the layout on screen.
    const std::optional<Point> a = state.CellCentre(from), b = state.CellCentre(to);
    return a && b && Drag(*a, *b);
}

bool AppDriver::Back() {
    return Send("back") == "ok";
}

bool AppDriver::Key(std::string_view name) {
    return Send("key " + std::string(name)) == "ok";
}

}  // namespace lexora::appdriver
