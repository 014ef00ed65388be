// Clips drawing and pointer hits of everything below it to this element's rect.
#pragma once

#include "platform/engine/core/Component.h"

namespace lexora {

class RectMask final : public Component {
  public:
    static constexpr std::string_view kTypeName = "RectMask";
    bool ClipsChildren() const override { return true; }
};

}  // namespace lexora
