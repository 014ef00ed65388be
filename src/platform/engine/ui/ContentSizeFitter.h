// Sizes its element to the preferred size of the Text on it, on either axis.
#pragma once

#include "platform/engine/core/Component.h"

namespace lexora {

class ContentSizeFitter final : public Component {
  public:
    static constexpr std::string_view kTypeName = "ContentSizeFitter";
    bool horizontalFit = true;
    bool verticalFit = true;

    void LayoutSelf() override;
    void Fields(Archive& ar) override {
        Field(ar, "horizontalFit", horizontalFit);
        Field(ar, "verticalFit", verticalFit);
    }
};

}  // namespace lexora
