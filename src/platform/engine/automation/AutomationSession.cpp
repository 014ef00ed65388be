/*
 * Runs text commands against an engine, one line at a time. Begin splits the line into words, acts
 * on it and returns the answer, or nullopt for a wait or frames command, whose answer comes from
 * AfterFrame once enough time or frames have passed. Pointer commands take canvas coordinates,
 * measured from the top left with y downwards, and convert them to the engine's upward y; the
 * state report converts the other way. Registered commands and state sections extend the built-in
 * ones.
 */
#include "platform/engine/automation/AutomationSession.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <version>

#include "platform/engine/core/Key.h"
#include "platform/engine/core/Printable.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/KeyboardFocus.h"
#include "platform/engine/ui/Text.h"

namespace lexora {
namespace {

// Splits at spaces, tabs and carriage returns; a blank line gives no words. The words are views
// into `line` and are valid only as long as its text is.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

// The whole word must be one finite number: "10px", "nan", "inf" and an overflowing "1e999" are
// all refused.
std::optional<double> Number(std::string_view s) {
    double v = 0;
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
#else
    // The browser build's library has no floating-point from_chars: strtod, held to what
    // from_chars takes (no leading space or plus sign, no hexadecimal).
    if (s.empty() || s[0] == '+' || std::isspace(static_cast<unsigned char>(s[0])) ||
        s.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    // strtod needs a terminated string, which a word inside a longer line is not.
    const std::string text(s);
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
#endif
    return v;
}

// Also tidies floats widened to double: 0.1f would print as 0.10000000149011612 and comes out as
// 0.1.
double Round2(double v) {
    return std::round(v * 100) / 100;
}

std::string Error(const std::string& why) {
    return "error: " + why;
}

}  // namespace

// The function runs again at each State call, so whatever it refers to must live as long as state
// can be asked for.
void AutomationSession::AddStateSection(std::string name, std::function<nlohmann::json()> section) {
    sections.emplace_back(std::move(name), std::move(section));
}

Canvas* AutomationSession::MainCanvas() const {
    return engine.FindComponent<Canvas>();
}

Vector2 AutomationSession::CanvasToWorld(Vector2 p) const {
    if (const Canvas* c = MainCanvas()) {
        const Rect r = c->GetElement().GetRect();
        // The canvas rect need not start at 0. With x from -400 and y from -300 to 300, the canvas
        // point (10, 20) is the local point (-390, 280).
        return c->GetElement().LocalToWorldPoint({r.x + p.x, r.yMax() - p.y});
    }
    // Without a canvas the screen takes its place, and only y is flipped.
    return {p.x, engine.ScreenSize().y - p.y};
}

// The inverse of CanvasToWorld; the two must change together, or positions read from the state
// would no longer work as press coordinates.
Vector2 AutomationSession::WorldToCanvas(Vector2 world) const {
    if (const Canvas* c = MainCanvas()) {
        const Rect r = c->GetElement().GetRect();
        const Vector2 local = c->GetElement().WorldToLocalPoint(world);
        return {local.x - r.x, r.yMax() - local.y};
    }
    return {world.x, engine.ScreenSize().y - world.y};
}

std::optional<std::string> AutomationSession::Begin(const CommandLine& line) {
    // A line over the limit gets its fixed answer and is never run, whatever part of its text was
    // kept.
    if (line.tooLong) return CommandLineReader::TooLongAnswer();
    return Begin(std::string_view(line.text));
}

std::optional<std::string> AutomationSession::Begin(std::string_view line) {
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) return Error("empty command");
    const std::string_view cmd = w[0];

    if (cmd == "press" || cmd == "move" || cmd == "release") {
        const bool screen = w.size() > 1 && w[1] == "screen";
        // Index of X: 1 in "press 5 6" and 2 in "press screen 5 6". The word count must then be
        // exactly two more.
        const size_t first = screen ? 2 : 1;
        const std::string usage = std::string(cmd) + (screen ? " screen X Y" : " X Y");
        if (w.size() != first + 2) return Error("expected: " + usage);
        const auto x = Number(w[first]), y = Number(w[first + 1]);
        if (!x || !y) return Error("expected two numbers: " + usage);
        const Vector2 p{static_cast<float>(*x), static_cast<float>(*y)};
        // Screen coordinates bypass the canvas and only have y flipped: on a screen 600 high, y 20
        // becomes 580.
        const Vector2 world = screen ? Vector2{p.x, engine.ScreenSize().y - p.y} : CanvasToWorld(p);
        if (cmd == "press")
            engine.Input().Press(world);
        else if (cmd == "move")
            engine.Input().Move(world);
        else
            engine.Input().Release(world);
        return "ok";
    }
    if (cmd == "back") {
        if (w.size() != 1) return Error("back takes nothing more");
        engine.Input().BackKey();
        return "ok";
    }
    if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        const std::string usage = std::string(cmd) +
                                  " NAME (an SDL key name: Tab, Return, space, "
                                  "Left, F11, H; shift+Tab)";
        if (w.size() != 2) return Error("expected: " + usage);
        const std::optional<KeyChord> chord = ParseKeyChord(w[1]);
        if (!chord) return Error("no such key " + Quoted(w[1], 40) + "; expected: " + usage);
        KeyboardInput& keys = engine.Keys();
        // A plain "key" runs both lines, a press and its release in one command; "keydown" leaves
        // the key held until a "keyup".
        if (cmd != "keyup") keys.Press(chord->key, chord->mods);
        if (cmd != "keydown") keys.Release(chord->key, chord->mods);
        return "ok";
    }
    if (cmd == "wait") {
        const auto s = w.size() == 2 ? Number(w[1]) : std::nullopt;
        if (!s || *s < 0 || *s > 3600) return Error("expected: wait SECONDS (0 to 3600)");
        // Must be answered here: with secondsLeft at 0, AfterFrame sees nothing pending and would
        // never answer.
        if (*s == 0) return "ok";
        secondsLeft = *s;
        return std::nullopt;
    }
    if (cmd == "frames") {
        const auto n = w.size() == 2 ? Number(w[1]) : std::nullopt;
        // The upper limit also keeps the conversion to an integer in range, and the floor test
        // refuses values such as 2.5.
        if (!n || *n < 0 || *n > 1e6 || *n != std::floor(*n))
            return Error("expected: frames N (a whole number up to 1000000)");
        if (*n == 0) return "ok";
        framesLeft = static_cast<int64_t>(*n);
        return std::nullopt;
    }
    if (cmd == "state") {
        if (w.size() != 1) return Error("state takes nothing more");
        // Indent -1 keeps the answer on one line. Names and texts may hold invalid UTF-8, on which
        // dump would throw by default; here the bad bytes are replaced.
        return State().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (cmd == "shot") {
        // The file name is the rest of the line, so it may hold spaces.
        std::string_view rest = line.substr(line.find("shot") + 4);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r' || rest.back() == '\t'))
            rest.remove_suffix(1);
        std::string file(rest);
        // Compared as unsigned char, so bytes of UTF-8 names from 0x80 up do not count as negative
        // and thus as control characters.
        if (std::any_of(file.begin(), file.end(),
                        [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
            return Error("a screenshot's file name cannot hold control characters");
        std::string ext = file.size() >= 4 ? file.substr(file.size() - 4) : "";
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // The name needs something before the extension, in either case: "a.PNG" passes, ".png"
        // alone does not.
        if (file.size() <= 4 || ext != ".png") return Error("expected: shot FILE.png");
        std::string why;
        if (!host.SaveScreenshot(file, &why)) return Error(why);
        return "ok";
    }
    if (cmd == "quit") {
        if (w.size() != 1) return Error("quit takes nothing more");
        // Only sets a flag, so the command still gets its answer.
        quit = true;
        return "ok";
    }
    // Built-in names are tested first, so a registered command cannot replace one; of two with the
    // same name, the first registered runs. The handler gets all the words, its own name included.
    for (const auto& [name, run] : commands)
        if (cmd == name) return run(w);
    std::string known =
        "press, move, release, back, key, keydown, keyup, wait, frames, state, shot, quit";
    for (const auto& command : commands) known += ", " + command.first;
    // Quoted short: an unknown line may be megabytes of binary.
    return Error("unknown command " + Quoted(cmd, 40) + " (" + known + ")");
}

// Counts down the pending command and returns its answer exactly once. After "frames 3" the first
// two calls give nullopt and the third gives "ok".
std::optional<std::string> AutomationSession::AfterFrame(float deltaSeconds) {
    if (framesLeft > 0) {
        if (--framesLeft == 0) return "ok";
        return std::nullopt;
    }
    if (secondsLeft > 0) {
        secondsLeft -= deltaSeconds;
        // A wait of whole frames must not run one extra frame for a rounding error.
        if (secondsLeft <= 1e-4) {
            // A tiny rest may remain within the tolerance; without clearing it, the next frame
            // would answer a second time.
            secondsLeft = 0;
            return "ok";
        }
    }
    return std::nullopt;
}

// Describes an element and, by recursion, its children. Children being destroyed are left out;
// inactive ones stay, with "active" telling the element's own flag and not that of its parents.
nlohmann::json AutomationSession::Node(const Element& e) const {
    nlohmann::json j;
    j["name"] = e.Name();
    j["active"] = e.ActiveSelf();
    // The box around the rect's four corners, in canvas coordinates.
    const Rect r = e.GetRect();
    const Affine2 m = e.LocalToWorld();
    // The limits start far outside any position, so the first corner replaces them all. All four
    // corners count because the element may be rotated: a unit square turned by 45 degrees needs a
    // box about 1.41 wide.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.xMax(), r.y}, Vector2{r.x, r.yMax()},
                           Vector2{r.xMax(), r.yMax()}}) {
        const Vector2 c = WorldToCanvas(m.Apply(corner));
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    j["rect"] = {Round2(x0), Round2(y0), Round2(x1 - x0), Round2(y1 - y0)};
    if (const Text* t = e.GetComponent<Text>()) j["text"] = t->text;
    if (const CanvasGroup* g = e.GetComponent<CanvasGroup>()) j["alpha"] = Round2(g->alpha);
    // What a tap on it would do, and whether a tap at its centre would do it right now.
    nlohmann::json buttons = nlohmann::json::array();
    bool hasButton = false, clickable = false;
    for (size_t i = 0; i < e.ComponentCount(); ++i) {
        // An element may carry several buttons; their bindings all go into one list.
        const auto* b = dynamic_cast<const Button*>(e.ComponentAt(i));
        if (!b || b->IsBeingDestroyed()) continue;
        hasButton = true;
        for (const ButtonBinding& binding : b->onClickBindings) {
            nlohmann::json jb = {{"component", binding.component}, {"handler", binding.handler}};
            if (binding.arg != ButtonBinding::kNoArg) jb["arg"] = binding.arg;
            if (!binding.target.empty()) jb["target"] = binding.target;
            buttons.push_back(std::move(jb));
        }
        // One button that passes is enough. It must be the very target the input system finds at
        // the centre, so a button covered there by another target is not clickable.
        clickable = clickable ||
                    (b->IsInteractable() && engine.Input().PressTargetAt(m.Apply(r.center())) == b);
    }
    // Both keys are missing on an element without a button, while an empty list means a button
    // with no bindings listed.
    if (hasButton) {
        j["buttons"] = std::move(buttons);
        j["clickable"] = clickable;
    }
    if (e.ChildCount() > 0) {
        nlohmann::json children = nlohmann::json::array();
        for (size_t i = 0; i < e.ChildCount(); ++i)
            if (!e.Child(i)->IsBeingDestroyed()) children.push_back(Node(*e.Child(i)));
        j["children"] = std::move(children);
    }
    return j;
}

// The name also appears in the list that an unknown command is answered with.
void AutomationSession::AddCommand(std::string name, CommandHandler run) {
    commands.emplace_back(std::move(name), std::move(run));
}

nlohmann::json AutomationSession::State() const {
    nlohmann::json j;
    j["frame"] = engine.Time().frameCount;
    j["time"] = Round2(engine.Time().time);
    j["screen"] = {engine.ScreenSize().x, engine.ScreenSize().y};
    if (const Canvas* c = MainCanvas()) {
        const Vector2 size = c->GetElement().Size();
        j["canvas"] = {Round2(size.x), Round2(size.y)};
    } else {
        j["canvas"] = nullptr;
    }
    j["tree"] = Node(engine.Root());
    // What Enter would tap now.
    KeyboardFocus* focus = KeyboardFocus::Of(engine);
    const std::string focused = focus ? focus->FocusedPath() : std::string();
    // Null both when there is no keyboard focus object and when nothing is focused.
    j["focus"] = focused.empty() ? nlohmann::json(nullptr) : nlohmann::json(focused);
    // Sections come last, so one named like a built-in key, such as "tree", replaces that key's
    // value.
    for (const auto& [name, section] : sections) j[name] = section();
    return j;
}

}  // namespace lexora
