#include "platform/engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Input.h"

namespace lexora {
namespace {

// The box around `e`'s rect, in `space`'s local units.
Rect BoundsIn(const Element& e, const Element& space) {
    const Rect r = e.GetRect();
    const Affine2 m = space.WorldToLocal() * e.LocalToWorld();
    const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}),
                                m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far a span [lo, hi] must move to sit inside [viewLo, viewHi]; a span shorter than the view
// keeps to the view's start edge (`fromTop`: the high end, else the low end).
float Correction(float lo, float hi, float viewLo, float viewHi, bool fromTop) {
    if (hi - lo <= viewHi - viewLo) return fromTop ? viewHi - hi : viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    if (lo > viewLo) return viewLo - lo;
    return 0;
}

}  // namespace

Element& ScrollView::View() const {
    Element* view = viewport.Get();
    return view ? *view : GetElement();
}

Vector2 ScrollView::PointerInContentParent(Vector2 world) const {
    const Element* parent = content->Parent();
    return parent ? parent->WorldToLocalPoint(world) : world;
}

Vector2 ScrollView::ScrollOffset() const {
    if (!content) return {};
    const Rect view = View().GetRect();
    const Rect cb = BoundsIn(*content, View());
    return {view.x - cb.x, cb.yMax() - view.yMax()};
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    if (!content) return;
    dragging = true;
    velocity = {};
    dragStartContent = content->AnchoredPosition();
    // From the press point, so the content stays under the finger once the drag is recognised.
    dragStartPointer = PointerInContentParent(data.pressPosition);
}

void ScrollView::OnDrag(const PointerEventData& data) {
    if (!content || !dragging) return;
    const Vector2 offset = PointerInContentParent(data.position) - dragStartPointer;
    content->SetAnchoredPosition({dragStartContent.x + (horizontal ? offset.x : 0),
                                  dragStartContent.y + (vertical ? offset.y : 0)});
    bool cx = false, cy = false;
    Clamp(cx, cy);
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    dragging = false;
}

void ScrollView::Update(float deltaTime) {
    if (!content) return;
    Vector2 pos = content->AnchoredPosition();
    if (dragging) {
        // The speed the finger gave the content, smoothed over a few frames.
        if (hasPrevious && deltaTime > 0) {
            const Vector2 now = (pos - previousPosition) / deltaTime;
            const float t = std::min(1.0f, deltaTime * 10);
            velocity = {Lerp(velocity.x, now.x, t), Lerp(velocity.y, now.y, t)};
        }
    } else if (inertia && (velocity.x != 0 || velocity.y != 0)) {
        pos = pos + velocity * deltaTime;
        content->SetAnchoredPosition(pos);
        velocity = velocity * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), deltaTime);
        if (velocity.Length() < 1) velocity = {};
    } else {
        velocity = {};
    }
    if (!dragging) {
        bool cx = false, cy = false;
        Clamp(cx, cy);
        if (cx) velocity.x = 0;
        if (cy) velocity.y = 0;
    }
    previousPosition = content->AnchoredPosition();
    hasPrevious = true;
}

void ScrollView::Clamp(bool& clampedX, bool& clampedY) {
    const Element& view = View();
    const Rect vr = view.GetRect();
    const Rect cb = BoundsIn(*content, view);
    Vector2 fix{horizontal ? Correction(cb.x, cb.xMax(), vr.x, vr.xMax(), false) : 0,
                vertical ? Correction(cb.y, cb.yMax(), vr.y, vr.yMax(), true) : 0};
    clampedX = std::abs(fix.x) > 1e-4f;
    clampedY = std::abs(fix.y) > 1e-4f;
    if (!clampedX && !clampedY) return;
    // The correction is in viewport units; the content moves in its parent's.
    const Vector2 world = view.LocalToWorld().ApplyVector(fix);
    const Element* parent = content->Parent();
    const Vector2 local = parent ? parent->WorldToLocal().ApplyVector(world) : world;
    content->SetAnchoredPosition(content->AnchoredPosition() + local);
}

}  // namespace lexora
