// Small pieces the daily tile, the calendar and the statistics popup build in code: labels and
// pictures placed by their centre from the top of their parent, in the game's palette. Their
// rows change with the month and the record, so they are made where they are filled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/core/Element.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace lexora::widgets {

constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255,
            static_cast<float>((rgb >> 8) & 0xFF) / 255, static_cast<float>(rgb & 0xFF) / 255,
            alpha};
}

// The palette of the screens.
inline constexpr Color kInk = Hex(0x2b2d42);
inline constexpr Color kMuted = Hex(0x8d99ae);
inline constexpr Color kOrange = Hex(0xe76f51);
inline constexpr Color kTeal = Hex(0x2a9d8f);
inline constexpr Color kSand = Hex(0xe9c46a);
inline constexpr Color kNavy = Hex(0x264653);
inline constexpr Color kCard = Hex(0xf6f1e7);

// A child centred at (x, -y) below the top centre of `parent`.
inline Element& Place(Element& parent, std::string name, float x, float y, float w, float h) {
    Element& e = parent.CreateChild(std::move(name));
    e.SetAnchors({0.5f, 1}, {0.5f, 1});
    e.SetAnchoredPosition({x, -y});
    e.SetSizeDelta({w, h});
    return e;
}

inline Text& Label(Element& parent, std::string name, float x, float y, float w, float h, int size,
                   Color colour, bool bold = false, TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t = Place(parent, std::move(name), x, y, w, h).AddComponent<Text>();
    t.fontSize = size;
    t.color = colour;
    t.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t.alignment = align;
    return t;
}

inline Image& Picture(Element& parent, std::string name, float x, float y, float w, float h,
                      std::string sprite, Color colour, bool sliced = false) {
    Image& i = Place(parent, std::move(name), x, y, w, h).AddComponent<Image>();
    i.sprite = std::move(sprite);
    i.color = colour;
    i.type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    i.preserveAspect = !sliced;
    return i;
}

inline void SetText(Text* t, std::string_view text) {
    if (t && t->text != text) t->SetText(std::string(text));
}

}  // namespace lexora::widgets
