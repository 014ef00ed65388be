// The base of the three full-size screens (main, option, game). A screen knows its id, the
// objects outside its own layout that slide along with it, and two hooks the screen controller
// calls: Initialize once at start-up and OnShowing just before a slide brings it in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/WeakRef.h"

namespace lexora {

class Element;

class UIScreen : public Component {
  public:
    static constexpr std::string_view kTypeName = "UIScreen";

    // "main", "option" or "game".
    std::string id;
    // Objects placed by world position that slide together with the screen; may be empty.
    std::vector<WeakRef<Element>> worldObjects;

    // The screen's own layout rectangle, read when sliding.
    Element& RectT() const { return GetElement(); }

    // Once, from the screen controller's start step.
    virtual void Initialize() {}
    // Just before a slide brings the screen in.
    virtual void OnShowing(const std::string& /*data*/) {}

    // Picks the canvas scaling for the screen's aspect ratio. A derived screen that overrides
    // Awake calls this first.
    void Awake() override;
    void Fields(Archive& ar) override;

    // The width-or-height match for a screen of that pixel size: fit the width on screens
    // narrower than 9:16, the height otherwise.
    static float CanvasMatchFor(double screenWidth, double screenHeight);
};

}  // namespace lexora
