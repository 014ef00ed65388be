// Demo scene: breathes a canvas group's opacity between two values, in game time.
#pragma once

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Component.h"

namespace lexora {

class AlphaPulse final : public Component {
  public:
    static constexpr std::string_view kTypeName = "AlphaPulse";
    float period = 2;  // seconds for one fade out and back in
    float minAlpha = 0.15f;
    float maxAlpha = 1;

    void Update(float deltaTime) override;
    void Fields(Archive& ar) override {
        Field(ar, "period", period);
        Field(ar, "minAlpha", minAlpha);
        Field(ar, "maxAlpha", maxAlpha);
    }

  private:
    float phase = 0;
};

}  // namespace lexora
