// A theme's colours, applied where the scene is drawn: each authored colour of an image or a text
// maps to the theme's own (light is the scene as authored), and a text is then made to stand out
// from what lies behind it by at least the theme's contrast goal (4.5:1, 7:1 in high contrast),
// moving its colour towards black or white only as far as it takes. That last step is what keeps
// every label and letter readable over the bars' random colours and the accent buttons.
#pragma once

#include <string_view>

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/DisplaySettings.h"

namespace lexora {

class ThemePalette {
  public:
    static ThemePalette For(Theme theme);

    Theme Which() const { return theme; }
    // An image's tint; `sprite` is its sprite's name ("" for a plain fill).
    Color MapImage(Color authored, std::string_view sprite) const;
    Color MapText(Color authored) const;
    // What the window is cleared to, the keyboard focus ring's colour.
    Color Background() const;
    Color FocusRing() const;
    // The least contrast a text keeps against its backdrop.
    float TextContrastGoal() const { return theme == Theme::Contrast ? 7.0f : 4.5f; }

    // Relative luminance and contrast ratio (1 to 21) of opaque colours.
    static float Luminance(Color c);
    static float Contrast(Color a, Color b);
    // `top` (its alpha honoured) laid over the opaque `below`.
    static Color Over(Color top, Color below);
    // `text` moved towards black or white until, laid over `backdrop`, it reaches `goal`.
    static Color WithContrast(Color text, Color backdrop, float goal);

  private:
    explicit ThemePalette(Theme t) : theme(t) {}
    Theme theme;
};

}  // namespace lexora
