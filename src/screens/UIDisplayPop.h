// The Display popup, opened from its entry in the settings popup: text size, theme, reduced
// motion and full screen, each changed by a tap (or Enter on it) and kept in the display settings,
// which save themselves. Its labels come from the game's own table in the game language; when it
// becomes active it shows the settings as they are.
#pragma once

#include <string_view>

#include "content/DisplayText.h"
#include "platform/engine/core/Component.h"

namespace lexora {

class DisplaySettings;

class UIDisplayPop final : public Component {
  public:
    static constexpr std::string_view kTypeName = "UIDisplayPop";

    // The settings popup's entry: opens this popup over it.
    void Onclick_Display();
    // Normal and large in turn; light, dark and high contrast in turn; the two switches.
    void Onclick_TextSize();
    void Onclick_Theme();
    void Onclick_Motion();
    void Onclick_Fullscreen();

    // Labels in the game language, values and switch faces as the settings are.
    void Refresh();

    void OnEnable() override { Refresh(); }
    void Handlers(HandlerList& handlers) override;

  private:
    DisplaySettings* Settings();
};

}  // namespace lexora
