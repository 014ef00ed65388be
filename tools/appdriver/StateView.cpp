/*
 * Answers questions about the app's `state` JSON: which buttons can be tapped, where a cell lies,
 * where a word is placed. ClickableButtons and Button go through WalkActive, which skips inactive
 * elements and builds each node's path. FindButton, FindByName and FindPath take no notice of the
 * active flag and return pointers into the caller's JSON, valid only as long as that JSON is
 * unchanged. Nothing is cached, so a StateView shows the one moment at which its answer was given.
 */
#include "StateView.h"

#include <algorithm>
#include <functional>

namespace lexora::appdriver {
namespace {

std::string StringOr(const json& j, const char* key, const std::string& fallback) {
    // A field of the wrong type also gives the fallback, where json's own value() would throw. The
    // contains test must come first, because [] on a const object needs an existing key.
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return fallback;
    return j[key].get<std::string>();
}

bool Binds(const json& node, std::string_view handler, std::optional<int> arg) {
    if (!node.value("clickable", false)) return false;
    const auto b = node.find("buttons");
    if (b == node.end()) return false;
    // One matching binding is enough. Without `arg` the handler alone decides; with it, a binding
    // that has no "arg" does not match.
    for (const json& binding : *b)
        if (binding.value("handler", "") == handler &&
            (!arg || (binding.contains("arg") && binding["arg"] == *arg)))
            return true;
    return false;
}

ButtonView ViewOf(const json& node, std::string path) {
    ButtonView b;
    b.path = std::move(path);
    // The node must have a "rect"; both callers test for it first.
    b.centre = Centre(node["rect"]);
    // Only the first binding is reported, even when Button matched the node by a later one.
    if (node.contains("buttons") && !node["buttons"].empty()) {
        const json& first = node["buttons"][0];
        b.handler = first.value("handler", "");
        b.component = first.value("component", "");
        b.arg = first.value("arg", -1);
    }
    return b;
}

// Depth-first over the drawn part of the tree (an inactive element hides its children) with each
// node's path; stops when `visit` says so.
bool WalkActive(const json& node, const std::string& path,
                const std::function<bool(const json&, const std::string&)>& visit) {
    // An element with no "active" field counts as active. False means "carry on", so the siblings
    // of a skipped element are still visited.
    if (!node.is_object() || !node.value("active", true)) return false;
    const std::string name = node.value("name", "");
    // The root adds no leading slash: "Canvas" is followed by "Canvas/Popups".
    const std::string here = path.empty() ? name : path + "/" + name;
    if (visit(node, here)) return true;
    if (auto children = node.find("children"); children != node.end())
        for (const json& child : *children)
            if (WalkActive(child, here, visit)) return true;
    return false;
}

}  // namespace

Point Centre(const json& rect) {
    // A rect of [10, 20, 100, 40] gives the point (60, 40).
    return {rect[0].get<double>() + rect[2].get<double>() / 2,
            rect[1].get<double>() + rect[3].get<double>() / 2};
}

const json* FindButton(const json& node, std::string_view handler, std::optional<int> arg) {
    // The node is tested before its children, so a matching parent wins over a match inside it.
    if (Binds(node, handler, arg)) return &node;
    if (auto children = node.find("children"); children != node.end())
        for (const json& c : *children)
            if (const json* found = FindButton(c, handler, arg)) return found;
    return nullptr;
}

const json* FindByName(const json& node, std::string_view name) {
    if (node.value("name", "") == name) return &node;
    if (auto children = node.find("children"); children != node.end())
        for (const json& c : *children)
            if (const json* found = FindByName(c, name)) return found;
    return nullptr;
}

const json* FindPath(const json& node, std::string_view path) {
    // `node` is the starting point and its own name is not part of the path; an empty path returns
    // `node` itself.
    const json* at = &node;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const json* next = nullptr;
        if (auto children = at->find("children"); children != at->end())
            for (const json& c : *children)
                if (c.value("name", "") == name) {
                    // The first child of that name is taken for good: the search does not go back
                    // to try a later sibling with the same name.
                    next = &c;
                    break;
                }
        if (!next) return nullptr;
        at = next;
        // On the last name `slash` is npos, and npos + 1 wraps to 0, which would keep the same
        // path and loop on it.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

std::string Squeeze(std::string_view word) {
    std::string out;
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
bool StateView::PopupOpen(int index) const {
    // `index` is looked up among the listed values; it is not a position in the list.
    const std::vector<int> open = Popups();
    return std::find(open.begin(), open.end(), index) != open.end();
}

std::vector<ButtonView> StateView::ClickableButtons() const {
    std::vector<ButtonView> out;
    WalkActive(Tree(), "", [&](const json& node, const std::string& path) {
        if (node.value("clickable", false) && node.contains("rect"))
            out.push_back(ViewOf(node, path));
        // Returning false keeps the walk going, so the whole active tree is collected.
        return false;
    });
    return out;
}

std::optional<ButtonView> StateView::Button(std::string_view handler,
                                            std::optional<int> arg) const {
    std::optional<ButtonView> found;
    WalkActive(Tree(), "", [&](const json& node, const std::string& path) {
        if (Binds(node, handler, arg) && node.contains("rect")) found = ViewOf(node, path);
        // True as soon as there is a match, which ends the walk at the first button in tree order.
        return found.has_value();
    });
    return found;
}

std::optional<Point> StateView::CellCentre(Cell cell) const {
    if (!Game().is_object()) return std::nullopt;
    const json& cells = Game()["cells"];
    // Both indexes are checked before use, since [] on a const array does no range check of its
    // own. A negative one is refused before the comparison with the size.
    if (!cells.is_array() || cell.row < 0 || cell.row >= static_cast<int>(cells.size()))
        return std::nullopt;
    const json& line = cells[cell.row];
    if (!line.is_array() || cell.col < 0 || cell.col >= static_cast<int>(line.size()))
        return std::nullopt;
    return Centre(line[cell.col]);
}

std::optional<std::pair<Cell, Cell>> StateView::Placement(std::string_view word) const {
    if (!Game().is_object() || !Game()["placements"].is_array()) return std::nullopt;
    // Both sides are squeezed, so "ICE CREAM" finds "ICECREAM". Case still counts.
    const std::string key = Squeeze(word);
    for (const json& p : Game()["placements"])
        if (Squeeze(p.value("word", "")) == key)
            return std::pair{Cell{p["first"][0].get<int>(), p["first"][1].get<int>()},
                             Cell{p["last"][0].get<int>(), p["last"][1].get<int>()}};
    return std::nullopt;
}

}  // namespace lexora::appdriver
