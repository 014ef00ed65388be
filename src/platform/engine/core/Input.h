// One pointer (mouse or touch) and the device back key.
//
// A press goes to the top-most raycast target under the pointer and bubbles up to the nearest
// element with a component that wants presses; that element keeps getting the move and release
// even outside itself. Past the drag threshold the nearest component that wants drags gets them,
// and a click is then only possible if no such component took the drag.
#pragma once

#include "platform/engine/core/Math.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class Component;
class Element;
class Engine;

struct PointerEventData {
    Vector2 position;        // world (screen pixels, y up)
    Vector2 pressPosition;   // world, where the press began
    Vector2 delta;           // world movement since the previous event
    Element* hit = nullptr;  // top-most raycast target under the pointer now, or null
};

class PointerInput {
  public:
    explicit PointerInput(Engine& engine) : engine(engine) {}

    // World positions (y up). The app converts window pixels first.
    void Press(Vector2 world);
    void Move(Vector2 world);
    void Release(Vector2 world);
    bool IsPressed() const { return pressed; }

    // The device back key (Escape, Android's back). Seen as "released this frame" until the
    // engine finishes the frame.
    void BackKey() { backReleased = true; }
    bool BackKeyReleasedThisFrame() const { return backReleased; }
    void EndFrame() { backReleased = false; }

    // In world pixels: a move shorter than this from the press point is not a drag.
    float dragThreshold = 10;

    // The top-most element under a world point that is a raycast target, honouring inactive
    // elements, canvas groups that do not block raycasts, and clipping masks.
    Element* Raycast(Vector2 world) const;
    // The component a press at this world point would go to (what wants presses, nearest the
    // top-most raycast target up its parents), or null.
    Component* PressTargetAt(Vector2 world) const;

  private:
    Engine& engine;
    bool pressed = false;
    bool dragging = false;
    bool clickEligible = false;
    PointerEventData data;
    WeakRef<Component> pressTarget;
    WeakRef<Component> dragTarget;
    bool backReleased = false;
};

}  // namespace lexora
