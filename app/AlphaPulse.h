// Demo scene: breathes a canvas group's opacity between two values with the tweening library, one
// fade handing over to the next.
#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace lexora {

class AlphaPulse final : public Component {
  public:
    static constexpr std::string_view kTypeName = "AlphaPulse";
    float period = 2;  // seconds for one fade out and back in
    float minAlpha = 0.15f;
    float maxAlpha = 1;

    void Start() override { FadeTo(minAlpha); }
    void Fields(Archive& ar) override {
        Field(ar, "period", period);
        Field(ar, "minAlpha", minAlpha);
        Field(ar, "maxAlpha", maxAlpha);
    }

  private:
    void FadeTo(float alpha);
};

}  // namespace lexora
