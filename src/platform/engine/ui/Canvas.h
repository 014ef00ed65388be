// The root of a UI: scales a reference resolution to the screen by a width-or-height match
// (0 = fit the width, 1 = fit the height): scale = 2^lerp(log2(w/refW), log2(h/refH), match).
#pragma once

#include "platform/engine/core/Component.h"

namespace lexora {

class Canvas final : public Component {
  public:
    static constexpr std::string_view kTypeName = "Canvas";
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;

    float ScaleFactor() const;
    // A window point (pixels, y down from the top-left) to the canvas's local space (y up, origin
    // at the canvas centre) and back.
    Vector2 ScreenToCanvas(Vector2 screenPixels) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    void LayoutChildren() override;  // fits itself to the screen before its children lay out
    void Awake() override { LayoutChildren(); }
    void Fields(Archive& ar) override {
        Field(ar, "referenceResolution", referenceResolution);
        // The scale factor divides by these.
        if (!(referenceResolution.x > 0 && referenceResolution.y > 0))
            ar.Refuse("referenceResolution", "two positive numbers");
        Field(ar, "matchWidthOrHeight", matchWidthOrHeight);
    }
};

}  // namespace lexora
