// The style a label asks of its font; bold uses the font's bold face when it has one.
#pragma once

#include "platform/engine/core/EnumNames.h"

namespace lexora {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

template <>
struct EnumNames<FontStyle> {
    static constexpr EnumName<FontStyle> kNames[] = {{FontStyle::Normal, "Normal"},
                                                     {FontStyle::Bold, "Bold"},
                                                     {FontStyle::Italic, "Italic"},
                                                     {FontStyle::BoldItalic, "BoldItalic"}};
};

}  // namespace lexora
