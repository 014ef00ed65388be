#include "platform/sdl/text/SdlTextMeasurer.h"
#include "platform/engine/ui/TextEstimate.h"
#include "platform/sdl/text/CacheKey.h"

#include <algorithm>
#include <cmath>

namespace lexora {
namespace {
constexpr size_t kMaxLayouts = 8192;
}

Vector2 SdlTextMeasurer::Measure(const std::string& font, int fontSize, FontStyle style,
                                 const std::string& text, float wrapWidth, float lineSpacing) {
    return Layout(font, fontSize, style, text, wrapWidth, lineSpacing)->size;
}

std::shared_ptr<const LaidOutText> SdlTextMeasurer::Layout(const std::string& font, int fontSize,
                                                           FontStyle style, const std::string& text,
                                                           float wrapWidth, float lineSpacing) {
    // A wrap width only matters to a hundredth of a unit; rounding keeps jitter from missing.
    const long wrapKey = wrapWidth > 0 ? std::lround(wrapWidth * 100) : 0;
    // Built in a kept buffer: a label measured every frame finds its layout without allocating.
    std::string& key = keyBuffer;
    key.assign(font);
    CacheKey::Append(key, fontSize);
    CacheKey::Append(key, static_cast<int>(style));
    CacheKey::Append(key, wrapKey);
    CacheKey::Append(key, lineSpacing);
    key += '\x1f';
    key += text;
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    auto out = std::make_shared<LaidOutText>();
    out->lineSpacing = lineSpacing;
    TTF_Font* face = fonts.Open(font, style, std::max(1, fontSize));
    TextLayout::MeasureFn measure;
    if (face) {
        out->lineHeight = static_cast<float>(TTF_FontLineSkip(face));
        measure = [face](std::string_view s) {
            int w = 0, h = 0;
            const std::string z(s);
            TTF_SizeUTF8(face, z.c_str(), &w, &h);
            return static_cast<float>(w);
        };
    } else {
        // No font to measure with: the same estimate the headless engine uses.
        out->lineHeight = TextEstimate::LineHeight(fontSize);
        measure = [fontSize](std::string_view s) { return TextEstimate::Width(fontSize, s); };
    }
    out->lines = TextLayout::BreakLines(text, wrapWidth, measure);
    float widest = 0;
    for (const TextLine& l : out->lines) widest = std::max(widest, l.width);
    out->size = {widest, static_cast<float>(out->lines.size()) * out->lineHeight * lineSpacing};

    if (cache.size() >= kMaxLayouts) cache.clear();  // a label whose text runs through many values
    cache.emplace(key, out);
    return out;
}

}  // namespace lexora
