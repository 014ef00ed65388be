/*
 * Works out a label's preferred size, asking the engine for its measurer anew on each call.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/TextEstimate.h"

namespace lexora {

TextMeasurer* Text::Measurer() const {
    return GetEngine().Service<TextMeasurer>();
}

Vector2 Text::PreferredSize() const {
    const float wrapWidth = wrap ? GetElement().Size().x : 0;
    if (TextMeasurer* m = Measurer())
        return m->Measure(font, fontSize, fontStyle, text, wrapWidth, lineSpacing);
    // The estimate takes no wrap width, so a wrapping label counts as unwrapped here.
    return TextEstimate::Block(fontSize, text, lineSpacing);
}

}  // namespace lexora
