// Reading the app's `state` answer: the element tree (buttons by what they do, nodes by name or
// path), the `game` and `device` sections, and the board's cells as points to press.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexora::appdriver {

using nlohmann::json;

// A point in canvas coordinates (x to the right, y down).
struct Point {
    double x = 0, y = 0;
};

// A board cell, [row, col] as `state.game.placements` gives them.
struct Cell {
    int row = 0, col = 0;
};

struct ButtonView {
    std::string path;     // element names from the root, joined by "/"
    std::string handler;  // the first binding's handler ("" when unbound)
    std::string component;
    int arg = -1;
    Point centre;
};

// The centre of a reported rect [x, y, width, height].
Point Centre(const json& rect);
// The node whose clickable button calls `handler` (with `arg` when given) in any of its bindings,
// depth-first below `node`: a tap at its centre reaches it. Null when none is on show.
const json* FindButton(const json& node, std::string_view handler,
                       std::optional<int> arg = std::nullopt);
// The first node named `name`, depth-first (works on a scene file's tree as well).
const json* FindByName(const json& node, std::string_view name);
// The node at a path of names below `node` ("Canvas/Popups/Pop_Challenge/InBox/Title_Level").
const json* FindPath(const json& node, std::string_view path);
// Words as the game compares them: spaces removed.
std::string Squeeze(std::string_view word);

class StateView {
  public:
    explicit StateView(json state) : state(std::move(state)) {}

    const json& Game() const { return state["game"]; }
    const json& Device() const { return state["device"]; }
    const json& Tree() const { return state["tree"]; }
    const json& Raw() const { return state; }
    json Take() && { return std::move(state); }

    // The game section's fields, with what a script expects before the first board.
    std::string Screen() const;
    std::string BoardState() const;
    std::string Mode() const;
    bool Paused() const;
    double TimeLeft() const;
    std::vector<int> Popups() const;
    bool PopupOpen(int index) const;

    // Every button a tap at its centre would click right now, in tree order.
    std::vector<ButtonView> ClickableButtons() const;
    // The clickable button bound to `handler` (and `arg`), or nothing.
    std::optional<ButtonView> Button(std::string_view handler,
                                     std::optional<int> arg = std::nullopt) const;
    // The element at a path of names from the root ("Canvas/Popups"), or null.
    const json* Find(std::string_view path) const { return FindPath(Tree(), path); }
    // The centre of the board cell, or nothing when the board has no such cell.
    std::optional<Point> CellCentre(Cell cell) const;
    // The placement of a board word (spaces ignored): its first and last cell.
    std::optional<std::pair<Cell, Cell>> Placement(std::string_view word) const;

  private:
    json state;
};

}  // namespace lexora::appdriver
