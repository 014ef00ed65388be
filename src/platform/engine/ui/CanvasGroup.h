// Opacity for a whole subtree (multiplied down the tree), and whether the subtree takes input.
#pragma once

#include "platform/engine/core/Component.h"

namespace lexora {

class CanvasGroup final : public Component {
  public:
    static constexpr std::string_view kTypeName = "CanvasGroup";
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    bool BlocksRaycasts() const override { return blocksRaycasts; }
    float SubtreeAlpha() const override { return alpha; }

    void Fields(Archive& ar) override {
        Field(ar, "alpha", alpha);
        Field(ar, "interactable", interactable);
        Field(ar, "blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace lexora
