#include "platform/engine/ui/Text.h"

#include <algorithm>

#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Utf8.h"

namespace lexora {
namespace {

// Counts code points: a headless estimate of half an em per Latin letter, a full em otherwise.
Vector2 Estimate(int fontSize, const std::string& text, float lineSpacing) {
    float lineWidth = 0, widest = 0;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = Utf8::Next(text, i);
        if (c == U'\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
        } else {
            lineWidth += (c < 0x80 ? 0.55f : 1.0f) * static_cast<float>(fontSize);
        }
    }
    widest = std::max(widest, lineWidth);
    return {widest, static_cast<float>(lines) * static_cast<float>(fontSize) * 1.2f * lineSpacing};
}

}  // namespace

TextMeasurer* Text::Measurer() const {
    return GetEngine().Service<TextMeasurer>();
}

Vector2 Text::PreferredSize() const {
    const float wrapWidth = wrap ? GetElement().Size().x : 0;
    if (TextMeasurer* m = Measurer())
        return m->Measure(font, fontSize, fontStyle, text, wrapWidth, lineSpacing);
    return Estimate(fontSize, text, lineSpacing);
}

void ContentSizeFitter::LayoutSelf() {
    const Text* label = GetComponent<Text>();
    if (!label) return;
    Element& e = GetElement();
    const Vector2 preferred = label->PreferredSize();
    Vector2 size = e.Size();
    if (horizontalFit) size.x = preferred.x;
    if (verticalFit) size.y = preferred.y;
    if (size != e.Size()) e.SetSize(size);
}

}  // namespace lexora
