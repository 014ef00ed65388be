/*
 * Steps the display settings on a tap and redraws the popup from what the settings then hold. Each
 * setting handler plays the confirm sound, reads the current value from the DisplaySettings
 * service, sets the next one and calls Refresh, which reads every value back. The popup keeps no
 * copy of the settings, so it has nothing that could drift from them. Without the service a tap
 * changes nothing, and Refresh shows the values of a default DisplayValues.
 */
#include "screens/UIDisplayPop.h"

#include "screens/DisplayLabel.h"

#include "content/DisplayText.h"
#include "game/GameNumbers.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HandlerList.h"
#include "platform/engine/ui/DisplaySettings.h"
#include "platform/engine/ui/Text.h"
#include "screens/UIScreenController.h"
#include "services/EffectSound.h"

namespace lexora {
namespace {

// A path that leads nowhere, or to an element without a Text, is skipped silently, so one missing
// label does not stop the rest of a Refresh.
void SetText(Element& root, std::string_view path, DisplayTextId id) {
    if (Element* e = root.Find(path))
        if (Text* t = e->GetComponent<Text>()) DisplayLabel::Show(*t, id);
}

// The switch is two faces, "On" and "Off", set to opposite states; either may be missing without
// affecting the other.
void SetSwitch(Element& root, std::string_view path, bool on) {
    Element* sw = root.Find(path);
    if (!sw) return;
    if (Element* e = sw->FindChild("On")) e->SetActive(on);
    if (Element* e = sw->FindChild("Off")) e->SetActive(!on);
}

}  // namespace

DisplaySettings* UIDisplayPop::Settings() {
    return GetEngine().Service<DisplaySettings>();
}

void UIDisplayPop::Onclick_Display() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    if (UIScreenController* s = UIScreenController::TryInstance())
        s->PopupOpen(Popup::Display);
}

void UIDisplayPop::Onclick_TextSize() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    if (DisplaySettings* d = Settings())
        d->SetTextSize(d->Values().textSize == TextSize::Normal ? TextSize::Large
                                                                : TextSize::Normal);
    Refresh();
}

void UIDisplayPop::Onclick_Theme() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    // Each tap moves one step round a ring of three: from Dark the taps give Contrast, Light, then
    // Dark again.
    if (DisplaySettings* d = Settings()) {
        const Theme now = d->Values().theme;
        d->SetTheme(now == Theme::Light  ? Theme::Dark
                    : now == Theme::Dark ? Theme::Contrast
                                         : Theme::Light);
    }
    Refresh();
}

void UIDisplayPop::Onclick_Motion() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    if (DisplaySettings* d = Settings()) d->SetReducedMotion(!d->Values().reducedMotion);
    Refresh();
}

void UIDisplayPop::Onclick_Fullscreen() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    if (DisplaySettings* d = Settings()) d->SetFullscreen(!d->Values().fullscreen);
    // Reading back after the call makes the switch show what the settings report, not what was
    // asked for.
    Refresh();
}

void UIDisplayPop::Refresh() {
    Element& root = GetElement();
    const DisplaySettings* d = Settings();
    // One copy of the values serves all four rows. A text size other than Large reads as normal,
    // and a theme other than Dark or Contrast reads as light.
    const DisplayValues v = d ? d->Values() : DisplayValues{};
    SetText(root, "InBox/Btn_TextSize/Value",
            v.textSize == TextSize::Large ? DisplayTextId::TextLarge : DisplayTextId::TextNormal);
    SetText(root, "InBox/Btn_Theme/Value",
            v.theme == Theme::Dark       ? DisplayTextId::ThemeDark
            : v.theme == Theme::Contrast ? DisplayTextId::ThemeContrast
                                         : DisplayTextId::ThemeLight);
    SetSwitch(root, "InBox/Btn_Motion", v.reducedMotion);
    SetSwitch(root, "InBox/Btn_Fullscreen", v.fullscreen);
}

void UIDisplayPop::Handlers(HandlerList& handlers) {
    handlers.Add("Onclick_Display", std::function<void()>([this] { Onclick_Display(); }));
    handlers.Add("Onclick_TextSize", std::function<void()>([this] { Onclick_TextSize(); }));
    handlers.Add("Onclick_Theme", std::function<void()>([this] { Onclick_Theme(); }));
    handlers.Add("Onclick_Motion", std::function<void()>([this] { Onclick_Motion(); }));
    handlers.Add("Onclick_Fullscreen", std::function<void()>([this] { Onclick_Fullscreen(); }));
}

}  // namespace lexora
