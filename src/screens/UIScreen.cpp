/*
 * Chooses on waking whether the canvas scales by width or by height, from the screen's pixel size,
 * and registers the authored fields.
 */
#include "screens/UIScreen.h"

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Canvas.h"

namespace lexora {

namespace {

// The canvas this screen draws in: the nearest "Canvas" above it, else the scene's top "Canvas".
Canvas* FindCanvas(Element& from) {
    for (Element* e = &from; e; e = e->Parent())
        if (e->Name() == "Canvas")
            if (auto* c = e->GetComponent<Canvas>()) return c;
    if (Element* e = from.GetEngine().Root().FindChild("Canvas")) return e->GetComponent<Canvas>();
    return nullptr;
}

}  // namespace

// Exactly 9:16 falls on the height side: 1080 by 1920 gives 0.5625 and so 1, while 1080 by 2400
// gives 0.45 and so 0. A height of zero or less returns before the division.
float UIScreen::CanvasMatchFor(double screenWidth, double screenHeight) {
    if (screenHeight <= 0) return 1;
    const double ratio = screenWidth / screenHeight;
    return ratio < 0.5625 ? 0.0f : 1.0f;
}

void UIScreen::Awake() {
    const Vector2 size = GetEngine().ScreenSize();
    if (Canvas* canvas = FindCanvas(GetElement()))
        canvas->matchWidthOrHeight = CanvasMatchFor(size.x, size.y);
}

void UIScreen::Fields(Archive& ar) {
    Field(ar, "id", id);
    Field(ar, "worldObjects", worldObjects);
}

}  // namespace lexora
