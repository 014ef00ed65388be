// Measures laid-out text; the window backend provides the real one as a service of the engine.
#pragma once

#include <string>

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/FontStyle.h"

namespace lexora {

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width and height in layout units of `text` at `fontSize`; wrapWidth <= 0 means no wrapping.
    virtual Vector2 Measure(const std::string& font, int fontSize, FontStyle style,
                            const std::string& text, float wrapWidth, float lineSpacing) = 0;
};

}  // namespace lexora
