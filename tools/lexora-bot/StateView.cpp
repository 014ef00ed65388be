/*
 * Turns one `state` answer, held as JSON, into the facts a player acts on. Nothing is cached: each
 * call walks the stored tree again, so every answer describes the moment that state was taken. The
 * scalar readers fall back to a default when their field is absent, while the tree walks start at
 * the root and go down through `children`.
 */
#include "StateView.h"

namespace lexora::bot {
namespace {

// The checks run in this order because `contains` must have passed before the const `[]`, which
// may not be used with a missing key.
std::string StringOr(const nlohmann::json& j, const char* key, const std::string& fallback) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return fallback;
    return j[key].get<std::string>();
}

void CollectButtons(const nlohmann::json& node, const std::string& path,
                    std::vector<ButtonView>& out) {
    if (!node.is_object()) return;
    // An inactive element hides its whole subtree, so the walk stops here; a missing `active`
    // counts as active.
    if (node.value("active", true) == false) return;
    const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
    if (node.value("clickable", false) && node.contains("rect")) {
        const auto& r = node["rect"];
        ButtonView b;
        b.path = here;
        // A rect is [x, y, width, height]: [10, 20, 100, 40] gives the centre (60, 40).
        b.centre = {r[0].get<double>() + r[2].get<double>() / 2,
                    r[1].get<double>() + r[3].get<double>() / 2};
        if (node.contains("buttons") && !node["buttons"].empty()) {
            const auto& first = node["buttons"][0];
            b.handler = first.value("handler", "");
            b.component = first.value("component", "");
            b.arg = first.value("arg", -1);
        }
        out.push_back(std::move(b));
    }
    if (node.contains("children"))
        for (const auto& child : node["children"]) CollectButtons(child, here, out);
}

}  // namespace

std::string Squeeze(const std::string& word) {
    std::string out;
    // Dropping single bytes is fine in UTF-8, where a space never occurs inside a longer
    // character: "ICE CREAM" becomes "ICECREAM".
    for (char c : word)
        if (c != ' ') out += c;
    return out;
}

std::string StateView::Screen() const {
    return StringOr(Game(), "screen", "");
}
std::string StateView::BoardState() const {
    return StringOr(Game(), "boardState", "None");
}
std::string StateView::Mode() const {
    return StringOr(Game(), "mode", "");
}
bool StateView::Paused() const {
    return Game().is_object() && Game().value("paused", false);
}
double StateView::TimeLeft() const {
    return Game().is_object() && Game().contains("timeLeft") && Game()["timeLeft"].is_number()
               ? Game()["timeLeft"].get<double>()
               : 0.0;
}
std::vector<int> StateView::Popups() const {
    std::vector<int> out;
    if (Game().is_object() && Game().contains("popups"))
        for (const auto& p : Game()["popups"]) out.push_back(p.get<int>());
    return out;
}

std::vector<ButtonView> StateView::ClickableButtons() const {
    std::vector<ButtonView> out;
    CollectButtons(Tree(), "", out);
    return out;
}

// Matching starts at the root's children, so the root's own name is not part of the path. Inactive
// elements are found too. The pointer refers into this StateView's JSON and must not outlive it.
const nlohmann::json* StateView::Find(const std::string& path) const {
    const nlohmann::json* node = &Tree();
    size_t at = 0;
    while (at <= path.size()) {
        const size_t slash = path.find('/', at);
        const std::string name = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        const nlohmann::json* next = nullptr;
        if (node->contains("children"))
            for (const auto& child : (*node)["children"])
                if (child.value("name", "") == name) {
                    next = &child;
                    // Among siblings of the same name the first wins, with no second try if the
                    // rest of the path fails below it.
                    break;
                }
        if (!next) return nullptr;
        node = next;
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return node;
}

std::optional<Point> StateView::CellCentre(int row, int col) const {
    const auto& cells = Game()["cells"];
    if (!cells.is_array() || row < 0 || row >= static_cast<int>(cells.size())) return std::nullopt;
    const auto& line = cells[row];
    if (!line.is_array() || col < 0 || col >= static_cast<int>(line.size())) return std::nullopt;
    const auto& r = line[col];
    return Point{r[0].get<double>() + r[2].get<double>() / 2,
                 r[1].get<double>() + r[3].get<double>() / 2};
}

}  // namespace lexora::bot
