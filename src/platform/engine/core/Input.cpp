/*
 * Turns pointer positions into calls on components. A raycast finds the hit element, and a walk up
 * its parents picks the component that gets the press and, separately, the one that gets drags.
 * Press keeps both as weak references, Move and Release deliver to them wherever the pointer has
 * gone since, and Release clears them. Without an open press, Move and Release do nothing.
 */
#include "platform/engine/core/Input.h"

#include "platform/engine/core/Engine.h"

namespace lexora {
namespace {

// Depth-first from the last child (drawn on top) to the first.
Element* RaycastIn(Element& e, Vector2 world) {
    if (!e.ActiveInHierarchy() || e.IsBeingDestroyed()) return nullptr;
    bool clips = false;
    for (size_t i = 0; i < e.ComponentCount(); ++i) {
        const Component* c = e.ComponentAt(i);
        if (c->IsBeingDestroyed()) continue;
        // Hides the whole subtree, children included. Unlike clipping below, this is asked without
        // checking Enabled().
        if (!c->BlocksRaycasts()) return nullptr;
        if (c->Enabled() && c->ClipsChildren()) clips = true;
    }
    const bool inside = e.ContainsWorldPoint(world);
    // Children may stick out of their parent's rect and still be hit, so they are tried before the
    // parent's own bounds count; only a clipping component limits them to the rect.
    if (!clips || inside) {
        for (size_t i = e.ChildCount(); i-- > 0;)
            if (Element* hit = RaycastIn(*e.Child(i), world)) return hit;
    }
    if (!inside) return nullptr;
    for (size_t i = 0; i < e.ComponentCount(); ++i) {
        Component* c = e.ComponentAt(i);
        if (c->Enabled() && c->IsRaycastTarget()) return &e;
    }
    return nullptr;
}

template <class Want>
Component* NearestHandler(Element* from, Want want) {
    for (Element* e = from; e; e = e->Parent())
        for (size_t i = 0; i < e->ComponentCount(); ++i) {
            Component* c = e->ComponentAt(i);
            if (c->IsActiveAndEnabled() && want(*c)) return c;
        }
    return nullptr;
}

WeakRef<Component> RefTo(Component* c) {
    return c ? WeakRef<Component>(c, c->Life()) : WeakRef<Component>();
}

}  // namespace

Element* PointerInput::Raycast(Vector2 world) const {
    return RaycastIn(engine.Root(), world);
}

Component* PointerInput::PressTargetAt(Vector2 world) const {
    return NearestHandler(Raycast(world), [](const Component& c) { return c.WantsPointer(); });
}

void PointerInput::Press(Vector2 world) {
    engine.Keys().PointerUsed();
    if (pressed) {
        // A lost release (window focus, mouse and touch mixed) ends the old press, without a click.
        clickEligible = false;
        Release(data.position);
    }
    pressed = true;
    dragging = false;
    clickEligible = true;
    data = PointerEventData{world, world, {0, 0}, Raycast(world)};
    pressTarget =
        RefTo(NearestHandler(data.hit, [](const Component& c) { return c.WantsPointer(); }));
    dragTarget = RefTo(NearestHandler(data.hit, [](const Component& c) { return c.WantsDrag(); }));
    if (Component* t = pressTarget.Get()) t->OnPointerDown(data);
}

void PointerInput::Move(Vector2 world) {
    if (!pressed) return;
    data.delta = world - data.position;
    data.position = world;
    data.hit = Raycast(world);
    // With the threshold at 10, a move of (6, 8) from the press point has length 10 and starts the
    // drag. It then stays a drag until release, even if the pointer comes back.
    if (!dragging && (world - data.pressPosition).Length() >= dragThreshold) {
        dragging = true;
        if (Component* d = dragTarget.Get()) {
            // The drag now belongs to the scroll view (or whatever takes drags): no click.
            if (d != pressTarget.Get()) clickEligible = false;
            d->OnBeginDrag(data);
        }
    }
    if (dragging)
        if (Component* d = dragTarget.Get()) d->OnDrag(data);
}

void PointerInput::Release(Vector2 world) {
    if (!pressed) return;
    pressed = false;
    data.delta = world - data.position;
    data.position = world;
    data.hit = Raycast(world);
    Component* press = pressTarget.Get();
    if (press) press->OnPointerUp(data);
    if (dragging)
        if (Component* d = dragTarget.Get()) d->OnEndDrag(data);
    // The reference is read again because OnPointerUp or OnEndDrag may have destroyed the
    // component, leaving `press` dangling.
    if (press && clickEligible && pressTarget.Get()) {
        // The release must resolve to the same component as the press, so letting go over a child
        // that bubbles up to it still clicks.
        Component* over =
            NearestHandler(data.hit, [](const Component& c) { return c.WantsPointer(); });
        if (over == press) press->OnPointerClick(data);
    }
    pressTarget = {};
    dragTarget = {};
    dragging = false;
}

}  // namespace lexora
