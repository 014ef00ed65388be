// The one client of the app's automation interface: the e2e tests, the bot and the gallery drive
// the real app through it, so every gesture is spelled here once.
//
//   AppDriver app({"--headless", "--automation", "--data-dir", dir}, dir + "/stderr.txt");
//   app.TapButton("OnClick_StartButton", 0);          // a button, found by what it does
//   app.AdvanceUntil([](const StateView& s) { return s.BoardState() == "BoardActive"; }, 15);
//   auto s = app.State();                            // the `state` answer, parsed
//   auto [first, last] = *s->Placement("LION");
//   app.DragCells(*s, first, last);                  // press, move over the cells, release
//   app.Key("Tab");  app.Back();  app.Wait(0.5);
//   app.Send("quit");  app.Finish();
//
// Every call that talks to the app returns false (or nothing) when the app did not answer "ok"
// (or no state), so a test can assert on it and a tool can report it.
//
// Sections: gestures as command lines (for callers that queue or post them); the driver (start,
// send, read state, wait, tap, drag, keys).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppProcess.h"
#include "StateView.h"

namespace lexora::appdriver {

// --- Gestures as command lines -------------------------------------------------------------

// A number as the automation commands take it: exact, never in exponent form.
std::string Number(double v);
// The pointer going down, moving or coming up at a canvas point ("press", "move", "release").
std::string PointerCommand(std::string_view what, Point at);
// A finger's tap: press and release at one point.
std::vector<std::string> TapCommands(Point at);
// A finger's drag: press at `from`, `steps` moves along the straight line to `to` with a frame
// after each (so the game sees a moving pointer, not a jump), release at `to`.
std::vector<std::string> DragCommands(Point from, Point to, int steps = 4);

// --- The driver ----------------------------------------------------------------------------

class AppDriver {
  public:
    // Starts the built app (AppProcess::BinaryPath()) with `args`; its log goes to `logFile`.
    AppDriver(const std::vector<std::string>& args, const std::string& logFile);
    // The same with another binary (the bot can drive any build of the app).
    AppDriver(const std::string& binary, const std::vector<std::string>& args,
              const std::string& logFile);

    bool Started() const { return process.Started(); }
    pid_t Pid() const { return process.Pid(); }
    // Sends one command and returns its answer line ("" when the app went away).
    std::string Send(const std::string& command);
    // Sends one command without waiting for its answer (to kill the app in the middle of it).
    void Post(const std::string& command) { process.Post(command); }
    // Sends each command in turn; false at the first answer that is not "ok".
    bool Run(const std::vector<std::string>& commands);
    // Closes its input and waits for it to end; the exit status (-1 if it did not exit normally).
    int Finish() { return process.Finish(); }
    // Ends it at once with SIGKILL, as a power cut or the system's task killer would.
    void Kill() { process.Kill(); }

    // The `state` answer, or nothing when the app answered no JSON object (see LastAnswer()).
    std::optional<StateView> State();
    // The last answer line, for a failure message.
    const std::string& LastAnswer() const { return lastAnswer; }

    // Game time (`wait`) and frames (`frames`); headless, both run exactly as asked.
    bool Wait(double seconds);
    bool Frames(int n);
    // Runs the game `step` seconds at a time until `done` holds (at most `seconds` of game
    // time). Time while a board is generated is not counted: the board comes from a worker
    // thread in real time, which a loaded machine stretches over many frames, and no clock runs
    // before it is up; a minute of real time in all is the limit for that. False when it never
    // held.
    bool AdvanceUntil(const std::function<bool(const StateView&)>& done, double seconds,
                      double step = 0.1);

    // A tap at a canvas point, then 0.05 s for what it starts to run; true when the press and the
    // release were taken (the app may end in that wait, as its quit button makes it).
    bool Tap(Point at);
    // A tap on the clickable button bound to `handler` (and `arg`): false when none is on show.
    bool TapButton(std::string_view handler, std::optional<int> arg = std::nullopt);
    // A drag from one canvas point to another (DragCommands), then two frames.
    bool Drag(Point from, Point to, int steps = 4);
    // A drag from the centre of one board cell to another's; false when either is not on show.
    bool DragCells(const StateView& state, Cell from, Cell to);

    // The device back key (Escape, or Android's back), pressed and released.
    bool Back();
    // A key pressed and released, by its SDL key name with any modifiers (`key NAME`: "Tab",
    // "Return", "Left", "shift+Tab").
    bool Key(std::string_view name);

  private:
    AppProcess process;
    std::string lastAnswer;
};

}  // namespace lexora::appdriver
