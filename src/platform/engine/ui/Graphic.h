// What draws: a colour and whether the pointer can hit it. Decorative graphics ignore the pointer
// unless the scene says otherwise.
#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/Drawable.h"

namespace lexora {

class Graphic : public Component, public Drawable {
  public:
    Color color = Color::White();
    bool raycastTarget = false;

    bool IsRaycastTarget() const override { return raycastTarget; }
    const Drawable* AsDrawable() const override { return this; }
    void PaintWith(Painter&) const override {}
    void Fields(Archive& ar) override {
        Field(ar, "color", color);
        Field(ar, "raycastTarget", raycastTarget);
    }
};

}  // namespace lexora
