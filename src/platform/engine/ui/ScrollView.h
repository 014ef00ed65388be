// Scrolls a content element inside a viewport by dragging, with inertia after release. The content
// never leaves the viewport's edges: it stops at the first and the last item (clamped).
//
// The content is usually a child of the viewport with its pivot and anchors at the top; the
// viewport usually carries a RectMask so that what scrolled out of view is not drawn.
#pragma once

#include "platform/engine/core/Component.h"

namespace lexora {

class ScrollView final : public Component {
  public:
    static constexpr std::string_view kTypeName = "ScrollView";

    WeakRef<Element> content;
    WeakRef<Element> viewport;  // none: this element
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Share of the speed left after one second of coasting.
    float decelerationRate = 0.135f;

    Vector2 Velocity() const { return velocity; }
    bool IsDragging() const { return dragging; }
    void StopMovement() { velocity = {}; }
    // How far the content has moved from its start (top or left) edge, in viewport units.
    Vector2 ScrollOffset() const;

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void Update(float deltaTime) override;

    void Fields(Archive& ar) override {
        Field(ar, "content", content);
        Field(ar, "viewport", viewport);
        Field(ar, "horizontal", horizontal);
        Field(ar, "vertical", vertical);
        Field(ar, "inertia", inertia);
        Field(ar, "decelerationRate", decelerationRate);
    }

  private:
    Element& View() const;
    Vector2 PointerInContentParent(Vector2 world) const;
    // Moves the content back inside the viewport; tells which axes had to move.
    void Clamp(bool& clampedX, bool& clampedY);

    bool dragging = false;
    Vector2 dragStartContent;
    Vector2 dragStartPointer;
    Vector2 velocity;  // content parent units per second
    Vector2 previousPosition;
    bool hasPrevious = false;
};

}  // namespace lexora
