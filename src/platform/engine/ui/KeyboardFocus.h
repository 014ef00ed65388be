// Keyboard focus over what can be tapped: Tab / Shift+Tab and the arrow keys move a ring over the
// clickable buttons on show (active, interactable, the top-most target at their centre, so never
// one hidden or under a popup), in reading order; Enter or Space taps the focused one through its
// own click, so the handler and its sound are the tap's. Focus falls to the first stop whenever
// the focused one stops being tappable, which is what happens when a screen or popup opens.
//
// A component may be a stop of its own (the letter grid): it is focused like a button and the keys
// go to it first while it has focus; a preferred stop takes the focus before any button.
//
// The component sits on the ring's own element, kept last under the root so the ring is drawn over
// everything; the ring shows only while the player uses the keys (a pointer press hides it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Key.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class Engine;

class KeyboardFocus final : public Component {
  public:
    static constexpr std::string_view kTypeName = "KeyboardFocus";

    // The ring's element under the root, with this component and the ring's image.
    static KeyboardFocus& Create(Engine& engine);
    // The engine's one, or null.
    static KeyboardFocus* Of(Engine& engine);

    // A stop of a component's own: `keys` hears every key but Tab while it has focus and answers
    // whether it took the key.
    using StopKeys = std::function<bool(const KeyEvent&)>;
    [[nodiscard]] Subscription AddStop(Component& owner, StopKeys keys, bool preferred);

    // What has focus now (revalidated first), or null.
    Component* Focused();
    // The focused element's path ("Canvas/Main/Btn_Classic"), or "" when nothing has focus.
    std::string FocusedPath();
    // The stops that can take focus now, in reading order.
    std::vector<Component*> Stops() const;
    // Gives focus to a stop (no-op for one that cannot take it).
    void Focus(Component& stop);

    Color ringColor{0.08f, 0.40f, 0.75f, 1};  // the theme sets its own
    float ringPadding = 8;                    // world pixels around the focused element's box

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override { keySubscription.Reset(); }

  private:
    struct ExtraStop {
        int id;
        WeakRef<Component> owner;
        StopKeys keys;
        bool preferred;
        bool wasAvailable = false;  // at the last look: a preferred stop takes focus as it comes
    };
    bool OnKey(const KeyEvent& event);
    bool CanTakeFocus(const Component& c) const;
    void Revalidate();
    void Move(int step);
    void MoveSpatial(Vector2 direction);
    void PlaceRing();
    const ExtraStop* ExtraFor(const Component* c) const;

    WeakRef<Component> focused;
    // Shared with the stops' subscriptions, which may outlive this component.
    std::shared_ptr<std::vector<ExtraStop>> extras = std::make_shared<std::vector<ExtraStop>>();
    int nextId = 0;
    Subscription keySubscription;
};

}  // namespace lexora
