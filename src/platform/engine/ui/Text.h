// A text label: UTF-8 text in a logical font (assets/fonts.json) at a size, style, colour and
// alignment, with line feeds and optional wrapping inside its width. Its preferred size comes
// from the window backend's text measurer (an estimate when there is none).
#pragma once

#include <string>

#include "platform/engine/core/EnumNames.h"
#include "platform/engine/ui/Graphic.h"

namespace lexora {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// Nine-way alignment, row-major from the upper left.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<FontStyle> {
    static constexpr EnumName<FontStyle> kNames[] = {{FontStyle::Normal, "Normal"},
                                                     {FontStyle::Bold, "Bold"},
                                                     {FontStyle::Italic, "Italic"},
                                                     {FontStyle::BoldItalic, "BoldItalic"}};
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr EnumName<TextAnchor> kNames[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

// Measures laid-out text; the window backend provides the real one.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width and height in layout units of `text` at `fontSize`; wrapWidth <= 0 means no wrapping.
    virtual Vector2 Measure(const std::string& font, int fontSize, FontStyle style,
                            const std::string& text, float wrapWidth, float lineSpacing) = 0;
};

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

// Sizes its element to the preferred size of the Text on it, on either axis.
class ContentSizeFitter final : public Component {
  public:
    static constexpr std::string_view kTypeName = "ContentSizeFitter";
    bool horizontalFit = true;
    bool verticalFit = true;

    void LayoutSelf() override;
    void Fields(Archive& ar) override {
        Field(ar, "horizontalFit", horizontalFit);
        Field(ar, "verticalFit", verticalFit);
    }
};

}  // namespace lexora
