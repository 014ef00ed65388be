// A text label: UTF-8 text in a logical font (assets/fonts.json) at a size, style, colour and
// alignment, with line feeds and optional wrapping inside its width. Its preferred size comes
// from the engine's text measurer (an estimate when there is none).
#pragma once

#include <string>

#include "platform/engine/ui/ContentSizeFitter.h"  // the label's usual companion
#include "platform/engine/ui/FontStyle.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/TextAnchor.h"
#include "platform/engine/ui/TextMeasurer.h"

namespace lexora {

class Text final : public Graphic {
  public:
    static constexpr std::string_view kTypeName = "Text";

    std::string text;
    std::string font = "regular";
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;
    float lineSpacing = 1;

    void SetText(std::string value) { text = std::move(value); }
    Vector2 PreferredSize() const;
    float PreferredWidth() const { return PreferredSize().x; }
    float PreferredHeight() const { return PreferredSize().y; }

    // The engine's measurer (the window backend sets it as a service), null = estimate.
    TextMeasurer* Measurer() const;

    void PaintWith(Painter& painter) const override { painter.Paint(*this); }
    void Fields(Archive& ar) override {
        Graphic::Fields(ar);
        Field(ar, "text", text);
        Field(ar, "font", font);
        Field(ar, "fontSize", fontSize);
        Field(ar, "fontStyle", fontStyle);
        Field(ar, "alignment", alignment);
        Field(ar, "wrap", wrap);
        Field(ar, "lineSpacing", lineSpacing);
    }
};

}  // namespace lexora
