// Lays out labels with the real fonts: line breaks, line widths and the block's size in layout
// units (pixels at scale 1). Layouts are kept by what they depend on, so a label measured every
// frame is broken into lines once.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/ui/Text.h"
#include "platform/sdl/text/FontCatalog.h"
#include "platform/engine/ui/TextLayout.h"

namespace lexora {

struct LaidOutText {
    std::vector<TextLine> lines;
    float lineHeight = 0;  // one line's advance at lineSpacing 1
    float lineSpacing = 1;
    Vector2 size;
};

class SdlTextMeasurer final : public TextMeasurer {
  public:
    explicit SdlTextMeasurer(FontCatalog& fonts) : fonts(fonts) {}

    Vector2 Measure(const std::string& font, int fontSize, FontStyle style, const std::string& text,
                    float wrapWidth, float lineSpacing) override;
    std::shared_ptr<const LaidOutText> Layout(const std::string& font, int fontSize,
                                              FontStyle style, const std::string& text,
                                              float wrapWidth, float lineSpacing);
    FontCatalog& Fonts() { return fonts; }

  private:
    FontCatalog& fonts;
    std::unordered_map<std::string, std::shared_ptr<const LaidOutText>> cache;
    std::string keyBuffer;
};

}  // namespace lexora
