// A sprite from assets/sprites/, tinted, drawn whole or nine-sliced (the slice borders belong to
// the sprite). With no sprite it is a plain rectangle of its colour.
#pragma once

#include <string>

#include "platform/engine/ui/Graphic.h"

namespace lexora {

class Image final : public Graphic {
  public:
    static constexpr std::string_view kTypeName = "Image";
    enum class Type { Simple = 0, Sliced = 1 };

    std::string sprite;  // file name in assets/sprites without extension; empty = solid colour
    Type type = Type::Simple;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // scales the slice borders

    void PaintWith(Painter& painter) const override { painter.Paint(*this); }
    void Fields(Archive& ar) override {
        Graphic::Fields(ar);
        Field(ar, "sprite", sprite);
        Field(ar, "imageType", type);
        Field(ar, "fillCenter", fillCenter);
        Field(ar, "preserveAspect", preserveAspect);
        Field(ar, "pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    }
};

template <>
struct EnumNames<Image::Type> {
    static constexpr EnumName<Image::Type> kNames[] = {{Image::Type::Simple, "Simple"},
                                                       {Image::Type::Sliced, "Sliced"}};
};

}  // namespace lexora
