/*
 * Scales the canvas element so that it covers the screen, and converts points between window
 * pixels with y down and canvas space with y up.
 */
#include "platform/engine/ui/Canvas.h"

#include <cmath>

#include "platform/engine/core/Engine.h"

namespace lexora {

float Canvas::ScaleFactor() const {
    const Vector2 screen = GetEngine().ScreenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float lw = std::log2(screen.x / referenceResolution.x);
    const float lh = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms lets doubling and halving cancel: twice the reference width, half its
    // height and a match of 0.5 give 2^0 = 1.
    return std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

void Canvas::LayoutChildren() {
    Element& e = GetElement();
    const Vector2 screen = GetEngine().ScreenSize();
    const float s = ScaleFactor();
    e.SetAnchors({0, 0}, {0, 0});
    e.SetPivot({0.5f, 0.5f});
    e.SetRotation(0);
    e.SetLocalScale({s, s, 1});
    // Dividing by the scale makes up for it: 1440 pixels at scale 2 need a size of 720.
    e.SetSizeDelta(screen / s);
    e.SetAnchoredPosition(screen / 2);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPixels) const {
    const Vector2 world{screenPixels.x, GetEngine().ScreenSize().y - screenPixels.y};
    return GetElement().WorldToLocalPoint(world);
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    const Vector2 world = GetElement().LocalToWorldPoint(canvasPoint);
    return {world.x, GetEngine().ScreenSize().y - world.y};
}

}  // namespace lexora
