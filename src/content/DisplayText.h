// The texts of the Display popup and of its entry in the settings popup, in the three languages:
// the game's own table, beside the fixed slots of UIText.
#pragma once

#include <string_view>

#include "content/Language.h"
#include "platform/engine/core/EnumNames.h"

namespace lexora {

enum class DisplayTextId {
    Entry,  // the settings popup's button, and the popup's title
    TextSize,
    TextNormal,
    TextLarge,
    Theme,
    ThemeLight,
    ThemeDark,
    ThemeContrast,
    ReducedMotion,
    FullScreen,
    Close,
    Count
};

std::string_view DisplayText(DisplayTextId id, Language language);

// The scene names a label's text by these names ("TextSize").
template <>
struct EnumNames<DisplayTextId> {
    static constexpr EnumName<DisplayTextId> kNames[] = {
        {DisplayTextId::Entry, "Entry"},
        {DisplayTextId::TextSize, "TextSize"},
        {DisplayTextId::TextNormal, "TextNormal"},
        {DisplayTextId::TextLarge, "TextLarge"},
        {DisplayTextId::Theme, "Theme"},
        {DisplayTextId::ThemeLight, "ThemeLight"},
        {DisplayTextId::ThemeDark, "ThemeDark"},
        {DisplayTextId::ThemeContrast, "ThemeContrast"},
        {DisplayTextId::ReducedMotion, "ReducedMotion"},
        {DisplayTextId::FullScreen, "FullScreen"},
        {DisplayTextId::Close, "Close"},
    };
};

}  // namespace lexora
