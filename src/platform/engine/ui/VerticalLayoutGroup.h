// Stacks its active children from the top down inside a padding, one under the other with a gap,
// each keeping its own height. The block and each child are aligned by childAlignment; with
// childControlWidth the children are stretched to the inner width instead. With fitContentHeight
// the element takes the height of its stacked children (a scroll list's content).
#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/Padding.h"
#include "platform/engine/ui/TextAnchor.h"

namespace lexora {

class VerticalLayoutGroup final : public Component {
  public:
    static constexpr std::string_view kTypeName = "VerticalLayoutGroup";

    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool fitContentHeight = false;

    // Padding plus every active child's height and the gaps between them.
    float ContentHeight() const;

    void LayoutSelf() override;
    void LayoutChildren() override;
    void Fields(Archive& ar) override {
        Field(ar, "padding", padding);
        Field(ar, "spacing", spacing);
        Field(ar, "childAlignment", childAlignment);
        Field(ar, "childControlWidth", childControlWidth);
        Field(ar, "fitContentHeight", fitContentHeight);
    }
};

}  // namespace lexora
