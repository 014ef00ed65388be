// Reading the app's `state` answer: the buttons a tap would click now, and the game's own section.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lexora::bot {

struct Point {
    double x = 0, y = 0;
};

struct ButtonView {
    std::string path;     // element names from the root, joined by "/"
    std::string handler;  // the first binding's handler ("" when unbound)
    std::string component;
    int arg = -1;
    Point centre;
};

class StateView {
  public:
    explicit StateView(nlohmann::json state) : json(std::move(state)) {}

    const nlohmann::json& Game() const { return json["game"]; }
    const nlohmann::json& Device() const { return json["device"]; }
    const nlohmann::json& Tree() const { return json["tree"]; }
    const nlohmann::json& Raw() const { return json; }

    std::string Screen() const;
    std::string BoardState() const;
    std::string Mode() const;
    bool Paused() const;
    double TimeLeft() const;
    std::vector<int> Popups() const;

    // Every button a tap at its centre would click right now.
    std::vector<ButtonView> ClickableButtons() const;
    // The element at a path of names ("Canvas/Popups"), or null.
    const nlohmann::json* Find(const std::string& path) const;
    // The centre of the board cell at [row, col], in canvas coordinates.
    std::optional<Point> CellCentre(int row, int col) const;

  private:
    nlohmann::json json;
};

// Words as the game compares them: spaces removed.
std::string Squeeze(const std::string& word);

}  // namespace lexora::bot
