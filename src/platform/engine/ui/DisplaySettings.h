// How the player wants the game shown: text size, theme, reduced motion, full screen, and where
// the window was. One object per run, handed to the engine as a service; whoever draws or moves
// something reads it, and hears when it changes. Saving is the app's (DisplaySettingsFile).
#pragma once

#include <optional>

#include "platform/engine/core/EnumNames.h"
#include "platform/engine/core/Event.h"

namespace lexora {

enum class TextSize { Normal, Large };
enum class Theme { Light, Dark, Contrast };

template <>
struct EnumNames<TextSize> {
    static constexpr EnumName<TextSize> kNames[] = {{TextSize::Normal, "normal"},
                                                    {TextSize::Large, "large"}};
};
template <>
struct EnumNames<Theme> {
    static constexpr EnumName<Theme> kNames[] = {
        {Theme::Light, "light"}, {Theme::Dark, "dark"}, {Theme::Contrast, "contrast"}};
};

// The window's place on the desktop when it was last windowed, in screen points.
struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

struct DisplayValues {
    TextSize textSize = TextSize::Normal;
    Theme theme = Theme::Light;
    bool reducedMotion = false;
    bool fullscreen = false;
    std::optional<WindowPlacement> window;
    bool operator==(const DisplayValues&) const = default;
};

class DisplaySettings {
  public:
    // Large text is at least this much bigger than normal.
    static constexpr float kLargeTextScale = 1.3f;

    DisplaySettings() = default;
    explicit DisplaySettings(DisplayValues v) : values(std::move(v)) {}

    const DisplayValues& Values() const { return values; }
    // Raises OnChanged when anything differs.
    void Set(const DisplayValues& v);
    void SetTextSize(TextSize v);
    void SetTheme(Theme v);
    void SetReducedMotion(bool v);
    void SetFullscreen(bool v);
    void SetWindow(const WindowPlacement& v);

    bool ReducedMotion() const { return values.reducedMotion; }
    float TextScale() const { return values.textSize == TextSize::Large ? kLargeTextScale : 1; }

    Sink<> OnChanged() { return changed.GetSink(); }

  private:
    DisplayValues values;
    Signal<> changed;
};

}  // namespace lexora
