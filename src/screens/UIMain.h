// The title screen: the mode buttons (Classic, Quick start, Challenge, Quiz, Tutorial), the
// settings button and a small language popup of its own. The language button shows the flag of
// the current language.
#pragma once

#include <string_view>

#include "platform/engine/core/Component.h"
#include "screens/UIScreen.h"

namespace lexora {

class UIMain final : public UIScreen {
  public:
    static constexpr std::string_view kTypeName = "UIMain";
    static constexpr float kLanguageFadeSeconds = 0.3f;

    // The language button, with the flag children "ENG", "KOR" and "JPN"; authored.
    WeakRef<Element> Btn_Language;
    // The language popup (with a canvas group); its open state is the controller's IsPopLanguage.
    WeakRef<Element> Popup_Language;

    // A mode button: 0 Classic, 1 Quick start, 2 Challenge, 3 Quiz, 4 Tutorial.
    void OnClick_StartButton(int index);
    // A new Quiz game without a screen move.
    void OnClick_StartChallenge();
    // The language button toggles the popup.
    void OnClick_Language();
    // A language entry of the popup: 0 English, 1 Korean, 2 Japanese.
    void OnClick_Language_Select(int index);
    void PopupLanguage_Open();
    void PopupLanguage_CLose();
    void Complete_PopupLanguage_CLose();
    void Onclick_Setting_Open();
    // Shows the flag of language `index` on the language button.
    void ChangeFlag(int index);

    void Fields(Archive& ar) override;
    void Handlers(HandlerList& h) override;
};

}  // namespace lexora
