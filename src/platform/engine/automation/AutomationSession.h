// The automation interface: one command per line in, one answer line out.
//
//   press X Y | move X Y | release X Y     the pointer, in canvas coordinates
//   press screen X Y (move, release too)   the same in frame pixels
//   back                                   the device back key
//   key NAME | keydown NAME | keyup NAME   a key pressed and released, pressed, released; NAME
//                                          is an SDL key name, modifiers before it: shift+Tab
//   wait SECONDS                           runs frames for that much time
//   frames N                               runs N frames
//   state                                  one JSON line: the element tree with rects, and the
//                                          path of the button with keyboard focus
//   shot FILE.png                          saves the current frame
//   quit                                   ends the app
//   (and the app's own commands, added with AddCommand)
//
// Canvas coordinates are the units of the first active canvas (its reference resolution, e.g.
// 720 wide), origin at the canvas's top-left corner, x to the right, y down. Frame pixels are the
// pixels of the drawn frame (those of a screenshot), origin top-left, y down. `state` reports
// every rect as [x, y, width, height] of the element's box in canvas coordinates, so the centre of
// a reported rect is a point `press` can take. Answers are "ok", "error: <why>" (the command did
// nothing) or the state's JSON.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/automation/CommandLineReader.h"
#include "platform/engine/core/Engine.h"

namespace lexora {

class Canvas;

// What the session needs from the app around it.
class AutomationHost {
  public:
    virtual ~AutomationHost() = default;
    // Draws the current state and writes it to `file` as PNG.
    virtual bool SaveScreenshot(const std::string& file, std::string* error) = 0;
};

class AutomationSession {
  public:
    AutomationSession(Engine& engine, AutomationHost& host) : engine(engine), host(host) {}

    // Runs one command. The answer, or nothing yet when the command waits for frames: then
    // AfterFrame gives it once enough frames have run.
    std::optional<std::string> Begin(std::string_view line);
    // The same for a line read by CommandLineReader: one that was too long answers an error.
    std::optional<std::string> Begin(const CommandLine& line);
    // Called after every frame the app runs, with that frame's game time.
    std::optional<std::string> AfterFrame(float deltaSeconds);
    bool Waiting() const { return framesLeft > 0 || secondsLeft > 0; }
    bool QuitRequested() const { return quit; }

    // Adds a named part to `state` (the game adds its own state here).
    void AddStateSection(std::string name, std::function<nlohmann::json()> section);
    // Adds a command of the app's own ("device network off"): `run` gets the line's words, the
    // command's name first, and gives the answer line ("ok" or "error: <why>").
    using CommandHandler = std::function<std::string(const std::vector<std::string_view>& words)>;
    void AddCommand(std::string name, CommandHandler run);

    nlohmann::json State() const;
    // Canvas coordinates (top-left origin, y down) to world pixels and back.
    Vector2 CanvasToWorld(Vector2 canvasPoint) const;
    Vector2 WorldToCanvas(Vector2 world) const;

  private:
    nlohmann::json Node(const Element& e) const;
    Canvas* MainCanvas() const;

    Engine& engine;
    AutomationHost& host;
    int64_t framesLeft = 0;
    double secondsLeft = 0;
    bool quit = false;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections;
    std::vector<std::pair<std::string, CommandHandler>> commands;
};

}  // namespace lexora
