/*
 * Keeps one focused component and moves it as keys arrive. Candidates are the buttons found by
 * walking the element tree plus the stops registered through AddStop; CanTakeFocus filters both,
 * and Stops sorts the rest into reading order afresh at each call. The focus is a weak reference
 * that can go stale between looks, so OnKey, Focused and, while the keyboard is in use, Update run
 * Revalidate first. Start hooks OnKey into the engine's keyboard input, and Update ends by fitting
 * the ring around the focus.
 */
#include "platform/engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/DisplaySettings.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ThemePalette.h"

namespace lexora {
namespace {

// The box around an element's rect on screen (world pixels, y up).
Rect WorldBox(const Element& e) {
    const Rect r = e.GetRect();
    const Affine2 m = e.LocalToWorld();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are needed: under a rotation any of them can be the outermost.
    for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.xMax(), r.y}, Vector2{r.x, r.yMax()},
                           Vector2{r.xMax(), r.yMax()}}) {
        const Vector2 c = m.Apply(corner);
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void CollectButtons(Element& e, std::vector<Component*>& out) {
    if (!e.ActiveInHierarchy() || e.IsBeingDestroyed()) return;
    for (size_t i = 0; i < e.ComponentCount(); ++i)
        if (auto* b = dynamic_cast<Button*>(e.ComponentAt(i))) out.push_back(b);
    for (size_t i = 0; i < e.ChildCount(); ++i) CollectButtons(*e.Child(i), out);
}

}  // namespace

KeyboardFocus& KeyboardFocus::Create(Engine& engine) {
    Element& ring = engine.CreateElement("FocusRing");
    // Anchors and pivot at the lower left let PlaceRing pass a box's corner and size straight in.
    ring.SetAnchors({0, 0}, {0, 0});
    ring.SetPivot({0, 0});
    Image& image = ring.AddComponent<Image>();
    image.sprite = "focus_ring";
    image.type = Image::Type::Sliced;
    image.fillCenter = false;
    image.SetEnabled(false);  // shown once a key is used
    return ring.AddComponent<KeyboardFocus>();
}

KeyboardFocus* KeyboardFocus::Of(Engine& engine) {
    return engine.FindComponent<KeyboardFocus>(true);
}

// The stop is removed by its id, so an owner with several stops loses only the one whose
// subscription ends.
Subscription KeyboardFocus::AddStop(Component& owner, StopKeys keys, bool preferred) {
    const int id = ++nextId;
    extras->push_back(
        ExtraStop{id, WeakRef<Component>(&owner, owner.Life()), std::move(keys), preferred});
    std::weak_ptr<std::vector<ExtraStop>> weak = extras;
    return Subscription([weak, id] {
        if (auto list = weak.lock())
            std::erase_if(*list, [id](const ExtraStop& s) { return s.id == id; });
    });
}

// Finds the first stop registered by c. The pointer leads into the vector, so it is good only
// until a stop is added or removed.
const KeyboardFocus::ExtraStop* KeyboardFocus::ExtraFor(const Component* c) const {
    for (const ExtraStop& s : *extras)
        if (c && s.owner.Get() == c) return &s;
    return nullptr;
}

// The last test asks the input system what a press at the centre would hit, so a component covered
// there fails though it is active and on screen.
bool KeyboardFocus::CanTakeFocus(const Component& c) const {
    if (!c.IsActiveAndEnabled() || c.IsBeingDestroyed()) return false;
    if (const auto* b = dynamic_cast<const Button*>(&c); b && !b->IsInteractable()) return false;
    Engine& engine = const_cast<KeyboardFocus*>(this)->GetEngine();
    const Rect box = WorldBox(c.GetElement());
    const Vector2 size = engine.ScreenSize();
    const Vector2 centre = box.center();
    // Slid off the screen is as hidden as inactive.
    if (centre.x < 0 || centre.y < 0 || centre.x > size.x || centre.y > size.y) return false;
    return engine.Input().PressTargetAt(centre) == &c;
}

std::vector<Component*> KeyboardFocus::Stops() const {
    Engine& engine = const_cast<KeyboardFocus*>(this)->GetEngine();
    std::vector<Component*> all;
    CollectButtons(engine.Root(), all);
    for (const ExtraStop& s : *extras)
        if (Component* c = s.owner.Get()) all.push_back(c);
    std::vector<std::pair<Component*, Rect>> stops;
    for (Component* c : all)
        if (CanTakeFocus(*c)) stops.emplace_back(c, WorldBox(c->GetElement()));
    // Reading order: rows from the top, each row left to right. A stop joins the row whose first
    // stop its centre lies level with.
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) {
        return a.second.yMax() > b.second.yMax();
    });
    std::vector<Component*> ordered;
    size_t rowStart = 0;
    for (size_t i = 0; i <= stops.size(); ++i) {
        // The y compared against is the bottom edge of the row's first box: with it at 100, a
        // centre at 110 joins the row and one at 90 starts the next. The pass with i at the end
        // closes the last row, and its test comes first so that stops[i] is not read there.
        const bool newRow =
            i == stops.size() ||
            stops[i].second.center().y < stops[rowStart].second.y;  // below the row's first
        if (!newRow) continue;
        std::stable_sort(stops.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         stops.begin() + static_cast<std::ptrdiff_t>(i),
                         [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
        for (size_t k = rowStart; k < i; ++k) ordered.push_back(stops[k].first);
        rowStart = i;
    }
    return ordered;
}

void KeyboardFocus::Focus(Component& stop) {
    if (CanTakeFocus(stop)) focused = WeakRef<Component>(&stop, stop.Life());
}

// Runs in two steps. A preferred stop takes the focus only on the change from unavailable to
// available, so the player can move away from it while it stays on show. Then the current focus is
// kept if it still qualifies; otherwise the first preferred stop in reading order gets it, or the
// first stop of any kind, or nothing.
void KeyboardFocus::Revalidate() {
    // A preferred stop that has just come on show (the board, once it is made) takes the focus.
    for (ExtraStop& s : *extras) {
        if (!s.preferred) continue;
        Component* c = s.owner.Get();
        const bool available = c && CanTakeFocus(*c);
        if (available && !s.wasAvailable) focused = WeakRef<Component>(c, c->Life());
        // Recorded at every look, so a stop that was seen hidden can take the focus again when it
        // returns.
        s.wasAvailable = available;
    }
    if (Component* c = focused.Get(); c && CanTakeFocus(*c)) return;
    focused = {};
    const std::vector<Component*> stops = Stops();
    Component* pick = stops.empty() ? nullptr : stops.front();
    for (Component* c : stops)
        if (const ExtraStop* s = ExtraFor(c); s && s->preferred) {
            pick = c;
            break;
        }
    if (pick) focused = WeakRef<Component>(pick, pick->Life());
}

Component* KeyboardFocus::Focused() {
    Revalidate();
    return focused.Get();
}

std::string KeyboardFocus::FocusedPath() {
    const Component* c = Focused();
    return c ? c->GetElement().Path() : std::string();
}

void KeyboardFocus::Move(int step) {
    const std::vector<Component*> stops = Stops();
    if (stops.empty()) return;
    const auto at = std::find(stops.begin(), stops.end(), focused.Get());
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    // With no current stop, a forward step lands on the first and a backward one on the last: -1 +
    // 1 = 0, while 0 - 1 = -1 wraps to n - 1. The n added below is needed because % keeps the sign
    // in C++.
    std::ptrdiff_t i = at == stops.end() ? (step > 0 ? -1 : 0) : at - stops.begin();
    i = ((i + step) % n + n) % n;  // wraps round, as Tab does everywhere
    Component* next = stops[static_cast<size_t>(i)];
    focused = WeakRef<Component>(next, next->Life());
}

void KeyboardFocus::MoveSpatial(Vector2 direction) {
    Component* from = focused.Get();
    if (!from) return Move(1);
    const Vector2 origin = WorldBox(from->GetElement()).center();
    Component* best = nullptr;
    float bestScore = 1e30f;
    for (Component* c : Stops()) {
        if (c == from) continue;
        const Vector2 d = WorldBox(c->GetElement()).center() - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        // along is the distance in the key's direction, across the distance off its axis. For
        // Right, a stop at offset (200, -80) scores 200 + 2 * 80 = 360 and loses to one at (300,
        // 0), which scores 300.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Leaves out stops behind or level with the current one.
        if (along <= 1) continue;
        // Straight on beats a shorter way off to the side.
        const float score = along + 2 * across;
        if (score < bestScore) bestScore = score, best = c;
    }
    if (best) {
        focused = WeakRef<Component>(best, best->Life());
    } else if (direction.x != 0) {
        // With nothing further that way, Left and Right step through the reading order instead; Up
        // and Down stay put.
        Move(direction.x > 0 ? 1 : -1);
    }
}

bool KeyboardFocus::OnKey(const KeyEvent& event) {
    if (event.key == Key::Tab) {
        if (event.down) {
            Revalidate();
            Move(event.mods.shift ? -1 : 1);
        }
        return true;
    }
    Revalidate();
    Component* c = focused.Get();
    if (const ExtraStop* s = ExtraFor(c)) {
        StopKeys keys = s->keys;  // the stop may go away while it handles the key
        if (keys && keys(event)) return true;
    }
    if (!event.down) return false;
    switch (event.key) {
        case Key::Left:
            MoveSpatial({-1, 0});
            return true;
        case Key::Right:
            MoveSpatial({1, 0});
            return true;
        case Key::Up:
            MoveSpatial({0, 1});
            return true;
        case Key::Down:
            MoveSpatial({0, -1});
            return true;
        case Key::Return:
        case Key::Space:
            if (auto* b = dynamic_cast<Button*>(c)) {
                // A held key counts as taken but clicks once only.
                if (!event.repeat) b->Click();
                return true;
            }
            return false;
        default:
            return false;
    }
}

void KeyboardFocus::Start() {
    // The handler captures this; OnDestroy resets the subscription that holds it.
    keySubscription = GetEngine().Keys().AddHandler(KeyboardInput::kFocusPriority,
                                                    [this](const KeyEvent& e) { return OnKey(e); });
}

void KeyboardFocus::PlaceRing() {
    Element& ring = GetElement();
    Image* image = ring.GetComponent<Image>();
    Component* c = GetEngine().Keys().KeyboardInUse() ? focused.Get() : nullptr;
    if (image && image->Enabled() != (c != nullptr)) image->SetEnabled(c != nullptr);
    if (image) image->color = ringColor;
    if (!c) return;
    const Rect box = WorldBox(c->GetElement());
    ring.SetAnchoredPosition({box.x - ringPadding, box.y - ringPadding});
    // A box of 200 by 60 at (100, 50) with padding 8 gives a ring of 216 by 76 at (92, 42).
    ring.SetSizeDelta({box.width + 2 * ringPadding, box.height + 2 * ringPadding});
    if (ring.Parent() && ring.GetSiblingIndex() + 1 != ring.Parent()->ChildCount())
        ring.SetAsLastSibling();  // over a scene loaded after it, and over an ad overlay
}

void KeyboardFocus::Update(float) {
    if (const DisplaySettings* display = GetEngine().Service<DisplaySettings>())
        ringColor = ThemePalette::For(display->Values().theme).FocusRing();
    // Only a player at the keys pays for the look-ups.
    if (GetEngine().Keys().KeyboardInUse()) Revalidate();
    // Comes after Revalidate because PlaceRing reads the focus as it stands.
    PlaceRing();
}

}  // namespace lexora
